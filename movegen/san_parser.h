#pragma once
#include "position/move.h"

// The first legal move of the current position, in generation order, that
// the standard algebraic text (Nf3, exd5, e8=Q, O-O, ...) names; All == 0
// when none does. The position is unchanged; the ply's picker is spent.
tMove ParseSanMove(const char* Text);
