#pragma once
#include "position/assertion.h"
#include "position/board.h"

// Tables by square difference (to - from, plus 119): gOnLine holds the
// MASK_ONLINE_ bits of the kinds that can go from one square to the other
// along a line or by one jump (Black's bits), gStep the unit step along
// their common line (0 when none).
enum { GEOMETRY_SIZE = 239 };
extern int gOnLineX[GEOMETRY_SIZE];
extern int gStepX[GEOMETRY_SIZE];
#define gOnLine (gOnLineX + 7 * ((1) + 16 * (1)))
#define gStep (gStepX + 7 * ((1) + 16 * (1)))

// Whether every cell strictly between a and b, which share a line, is empty.
inline bool IsPathClear(int a, int b) {
  const int step = gStep[b - a];
  ASSERT(step != 0);
  for (int s = a + step; s != b; s += step)
    if (gBoard[s] != EMPTY) return false;
  return true;
}

// Clears and fills both tables; their content never changes.
void InitGeometry();
