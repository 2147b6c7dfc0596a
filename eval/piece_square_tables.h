#pragma once

// Value of a piece on a square from White's point of view, [PIECE_INDEX][SQ64];
// the Black rows hold negated values, so a sum over all pieces is White minus Black.
extern int gPstOpening[12][64];
extern int gPstEndgame[12][64];

// Fills both tables from the half-board source (files e-h mirror d-a).
void InitPieceSquareTables();
