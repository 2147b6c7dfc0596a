#pragma once
// Text forms of moves, squares and the current position, for test messages and look-ups.
#include <string>

#include "position/move.h"

// Coordinate text of a move ("e2e4", "e7e8q") and of a square ("e4").
std::string MoveText(tMove Move);
std::string SquareText(int s);

// The FEN of the engine's current position (placement, side, castling, e.p. square, clock).
std::string CurrentFen();
