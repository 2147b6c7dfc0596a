#pragma once
#include "position/move.h"

// Coordinate text ("e2e4", "e7e8r") in a static buffer that the next call overwrites.
const char* UciMoveString(tMove Move);

// Origin and target with a hyphen ("e2-e4"), no promotion letter; same buffer rule.
const char* MoveString(tMove Move);
