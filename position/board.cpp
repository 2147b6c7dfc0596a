/*
 * Defines the shared position state, all zero until a set-up fills it.
 */
#include "position/board.h"

int gBoardX[BOARD_CELLS];
int gColor;
int gSquareX[NR_SLOTS + 1][2];
int gIndexX[130];
int gNrPieces[6][2];
int gIndexStack[MAX_INDEX_STACK];
int gIndexStackIx;
