#pragma once

// Append the quiet moves of the side to move's piece on `from` (the king's
// for GenerateK) to the move stack: moves to empty squares only.
void GenerateB(int from);
void GenerateN(int from);
void GenerateQ(int from);
void GenerateR(int from);
void GenerateK();

// All quiet moves of the side to move, in the picker's order: bishops,
// knights, queens, rooks, pawns (under-promotions on the seventh rank),
// castling, king.
void GenerateQuietMoves();
