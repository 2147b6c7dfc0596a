#pragma once
#include "movegen/move_gen.h"
#include "position/move.h"

// Whether a move from outside the generator (hash move, killer, game move)
// is pseudo-legal in the current position: everything but the own king's
// safety, which the caller tests after making it. Changes nothing.
bool IsPseudoValidMove(tMoveGen MoveGen, tMove Move);
