/*
 * Counts leaves by recursing through the picker; the recursion only adds to gNodes, so the FEN
 * entry clears it first.
 */
#include "movegen/perft.h"

#include "movegen/next_move.h"
#include "position/make_move.h"
#include "position/set_board.h"
#include "search/search_globals.h"

void Perft(int Depth) {
  // Only an outside call gets here, since the recursion stops at 1.
  if (Depth <= 0) {
    gNodes++;
    return;
  }
  PrepareNextMove();
  tMove m;
  while (NextMove(GEN_ALL_MOVES, m)) {
    // The last ply is counted without starting its picker.
    if (Depth == 1)
      gNodes++;
    else
      Perft(Depth - 1);
    UndoNextMove();
  }
}

u64 PerftFromFen(const char* Fen, int Depth) {
  gNodes = 0;
  gQNodes = 0;
  gHashFullAge = 0;
  gHashFullCount = 0;
  if (!SetBoard(Fen)) return 0;
  Perft(Depth);
  return gNodes;
}
