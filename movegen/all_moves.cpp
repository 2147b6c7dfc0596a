#include "movegen/all_moves.h"

#include "movegen/next_move.h"
#include "position/assertion.h"
#include "position/make_move.h"

void GenerateAllMoves(tMove* Moves, int& NrMoves) {
  NrMoves = 0;
  PrepareNextMove();
  // The picker's own work space, so the call that ends the loop writes nothing
  // after the last move.
  tMove work;
  while (NextMove(GEN_ALL_MOVES, work)) {
    UndoNextMove();
    ASSERT(NrMoves < MAX_MOVES);
    if (NrMoves < MAX_MOVES) Moves[NrMoves++] = work;
  }
}
