/*
 * Fills the two square-difference tables, which must happen before IsPathClear or GivesCheck reads
 * them.
 */
#include "position/geometry.h"

#include <cstring>

#include "position/board.h"
#include "position/directions.h"

int gOnLineX[GEOMETRY_SIZE];
int gStepX[GEOMETRY_SIZE];

void InitGeometry() {
  memset(gOnLineX, 0, sizeof gOnLineX);
  memset(gStepX, 0, sizeof gStepX);
  // Walking from a corner-free origin in every direction covers every difference once.
  for (int d = 0; d < 8; d++) {
    const int step = QueenDir[d];
    const int kind = (d & 1) ? MASK_ONLINE_B : MASK_ONLINE_R;
    // Seven steps of 17 reach 119, so the differences span exactly the 239 entries.
    for (int n = 1; n < 8; n++) {
      gOnLine[n * step] = kind | (n == 1 ? MASK_ONLINE_K : 0);
      gStep[n * step] = step;
    }
  }
  // No knight jump equals a line difference, so this overwrites nothing.
  for (int jump : KnightDir) gOnLine[jump] = MASK_ONLINE_N;
}
