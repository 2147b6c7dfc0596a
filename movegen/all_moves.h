#pragma once
#include "position/move.h"

// Fills Moves (room for MAX_MOVES) with the legal moves of the current
// position in the picker's order and sets NrMoves; the position is unchanged,
// the current ply's picker is spent.
void GenerateAllMoves(tMove* Moves, int& NrMoves);
