#pragma once
#include "position/move.h"

// Makes a pseudo-legal move of gColor: board, lists and the next record's
// signatures, sums, Rule50 and InCheck. Returns the child's CastleEp; the
// caller stores it, flips gColor and enters the ply once the move is legal.
int DoMove(tMove Move);

// Takes back a move made by DoMove, with gColor again the mover.
void UndoMove(tMove Move);

// Takes back the move that entered the current ply.
void UndoNextMove();
