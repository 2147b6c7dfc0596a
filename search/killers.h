#pragma once
#include "position/move.h"

// Records a quiet move that was best at the current ply as its first killer.
void KillerUpdate(tMove Move);
