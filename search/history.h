#pragma once
#include "movegen/move_gen.h"
#include "position/move.h"

// Scores of (from, to) pairs by the quiet moves that were best in finished
// nodes, weighted by the cube of the depth; [SQ64(from)][SQ64(to)], never negative.
extern int gHistory[64][64];

// History values of the moves HistoryOrder last ordered, parallel to them.
extern int gHistoryValue[MAX_PLY_MOVES];

// Adds Bonus to the move's entry; halves the table when the entry passes HISTORY_LIMIT.
void HistoryUpdate(tMove Move, int Bonus);

int HistoryGetValue(tMove Move);

// Brings the moves of highest history value, in descending order, to the first
// five of the NrMoves positions from gMoveStack[Ix]; the others are not sorted.
// The moves must end at the top of the move stack.
void HistoryOrder(int Ix, int NrMoves);

// Empties the table; part of setting up a position.
void HistoryClear();
