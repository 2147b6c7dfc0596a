#pragma once
#include "position/basic_types.h"

// Adds to gNodes the number of leaves of the legal-move tree of the current
// position to Depth, through the picker as the search walks it.
void Perft(int Depth);

// Sets up Fen and counts its leaves to Depth; 0 for a FEN that cannot be set up.
u64 PerftFromFen(const char* Fen, int Depth);
