#pragma once

// Tables by square difference (to - from, plus 119): gOnLine holds the
// MASK_ONLINE_ bits of the kinds that can go from one square to the other
// along a line or by one jump (Black's bits), gStep the unit step along
// their common line (0 when none).
enum { GEOMETRY_SIZE = 239 };
extern int gOnLineX[GEOMETRY_SIZE];
extern int gStepX[GEOMETRY_SIZE];
#define gOnLine (gOnLineX + 7 * ((1) + 16 * (1)))
#define gStep (gStepX + 7 * ((1) + 16 * (1)))

// Clears and fills both tables; their content never changes.
void InitGeometry();
