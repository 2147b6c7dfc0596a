#pragma once
// Making moves in tests the way the engine's callers do.
#include <string>

#include "position/move.h"

// Makes a legal move and enters the next ply: DoMove, the child's CastleEp,
// the side to move flipped, IncPly. Taken back with UndoNextMove. Aborts
// when the move leaves the mover's king attacked.
void PlayMove(tMove Move);

// Plays the legal move with this coordinate text; false when there is none.
bool PlayText(const char* Text);

// The legal move with this coordinate text, All == 0 when there is none.
tMove FindMove(const char* Text);

// Brings the current ply's attack words up to date, as the move picker
// does before it reads them.
void UpdateAttacks();

// Coordinate text of a move ("e2e4", "e7e8q") and of a square ("e4").
std::string MoveText(tMove Move);
std::string SquareText(int s);

// The board index of a square name ("e4"), -1 when it is none.
int ParseSquare(const char* Text);

// The FEN of the engine's current position (placement, side, castling, e.p. file, clock).
std::string CurrentFen();
