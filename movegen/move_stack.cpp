/*
 * Holds the storage of the move stack, sized at compile time.
 */
#include "movegen/move_gen.h"

tMove gMoveStack[MAX_MOVE_STACK];
