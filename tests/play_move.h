#pragma once
// Making moves in tests the way the engine's callers do.
#include "position/move.h"
#include "tests/position_text.h"

// Makes a legal move and enters the next ply: DoMove, the child's CastleEp,
// the side to move flipped, IncPly. Taken back with UndoNextMove. Aborts
// when the move leaves the mover's king attacked.
void PlayMove(tMove Move);

// Plays the legal move with this coordinate text; false when there is none.
bool PlayText(const char* Text);

// The legal move with this coordinate text, All == 0 when there is none.
tMove FindMove(const char* Text);

