#pragma once
#include "position/move.h"

// Plays a given move and enters the next ply when it is pseudo-valid in the
// current position and leaves the own king safe; otherwise false, with the
// position as it was. Taken back with UndoNextMove.
bool TryMove(tMove Move);
