#pragma once
#include "position/move.h"

// The search of one "go": the legal root moves are collected once, then
// searched to depth 1, 2, ... until a stop rule ends it. Depth is the depth
// limit (0 or less: none). *pBestMove receives every new best root move the
// moment it is found and is left alone when the root has no legal move;
// *pScore (when given) the value of the last pass that the stop flag did not
// cut short. Returns the depth counter at the stop.
int Iterate(int Depth, int* pScore, tMove* pBestMove);

// One pass at Depth over the root moves Moves[0 .. NrMoves - 1] with the
// window (Alpha, Beta); each new best move goes to the front of the list
// and is reported at once.
int SearchRoot(int Depth, int Alpha, int Beta, tMove* pBestMove, tMove* Moves, int NrMoves);
