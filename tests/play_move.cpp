/*
 * Finds moves by their text among the reference legal moves and plays them on the engine's own
 * position.
 */
#include "tests/play_move.h"

#include <cstdio>
#include <cstdlib>

#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "tests/reference_moves.h"

void PlayMove(tMove Move) {
  const int castle_ep = DoMove(Move);
  // gColor is still the mover here; NEXT must also be filled before IncPly, which makes that
  // record the current one.
  if (InCheck(gColor)) {
    fprintf(stderr, "PlayMove: %s leaves the king attacked in %s\n", MoveText(Move).c_str(),
            CurrentFen().c_str());
    abort();
  }
  NEXT.CastleEp = (u8)castle_ep;
  gColor ^= 1;
  IncPly();
}

tMove FindMove(const char* Text) {
  for (tMove m : ReferenceLegalMoves())
    if (MoveText(m) == Text) return m;
  tMove none;
  none.All = 0;
  return none;
}

bool PlayText(const char* Text) {
  const tMove m = FindMove(Text);
  if (m.All == 0) return false;
  PlayMove(m);
  return true;
}
