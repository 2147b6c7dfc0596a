#pragma once

// Whether square s is attacked by the side not to move, from the board alone:
// the attack words exist only for occupied squares, and castling asks about empty ones.
bool IsSquareAttacked(int s);

// IsSquareAttacked(s) || IsSquareAttacked(t), with one pass over the pieces.
bool IsEitherSquareAttacked(int s, int t);
