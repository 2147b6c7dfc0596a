/*
 * Defines the per-ply records and the two indices into them and the move stack.
 */
#include "position/board_state.h"

tBoardState gBoardState[MAX_PLY];
int gPlyIx;
int gMoveIx;
