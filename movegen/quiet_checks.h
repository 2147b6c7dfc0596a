#pragma once
#include "position/basic_types.h"
#include "position/board.h"

// Own pieces whose moves one call already produced as discovered checks:
// an entry equal to the call's stamp marks the square. Stamps save clearing.
extern int gCheckMark[BOARD_CELLS];
extern u32 gCheckMarkStamp;

// Appends the quiet moves of the side to move that give check, direct or
// discovered, each once; the side to move must not be in check.
void GenerateNonCaptureCheckMoves();
