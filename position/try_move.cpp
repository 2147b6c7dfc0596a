/*
 * Tests a move by playing it: only a pseudo-valid move reaches DoMove, and one that leaves the own
 * king in check is undone before the ply advances.
 */
#include "position/try_move.h"

#include "movegen/pseudo_valid.h"
#include "position/assertion.h"
#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"

bool TryMove(tMove Move) {
  const bool valid = IsPseudoValidMove(GEN_ALL_MOVES, Move);
  ASSERT(CURRENT.Signature == GetSignature(gPlyIx));
  if (!valid) return false;
  const int castle_ep = DoMove(Move);
  // The full test: every move type, king moves and en passant included.
  if (InCheck(gColor)) {
    UndoMove(Move);
    ASSERT(CURRENT.Signature == GetSignature(gPlyIx));
    return false;
  }
  // The king test above needs the mover's colour, so the switch comes after it.
  gColor ^= 1;
  NEXT.CastleEp = (u8)castle_ep;
  ASSERT(NEXT.Signature == GetSignature(gPlyIx + 1));
  IncPly();
  return true;
}
