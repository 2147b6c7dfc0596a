#include "eval/mobility.h"

#include "position/assertion.h"
#include "position/board.h"
#include "position/directions.h"

#define ARRAY_SIZE(a) ((sizeof (a)) / (sizeof(a[0])))

// By the number of reachable squares.
static const int MobilityN[9] = {-10, -5, -2, 0, 1, 2, 3, 4, 5};
static const int MobilityB[14] = {-10, -7, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6};
static const int MobilityR[15] = {-10, -7, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7};

// Empty squares along the four rays, plus an enemy piece where a ray ends.
// The count is unsigned only so that the assertion compares like with like.
static u8 SliderSquares(int s, const int (&Dirs)[4], int EnemyMask) {
  u8 count = 0;
  for (int d : Dirs) {
    int t = s + d;
    for (; gBoard[t] == EMPTY; t += d) count++;
    if (gBoard[t] & EnemyMask) count++;
  }
  return count;
}

static int SideMobility(int color) {
  const int EnemyMask = color == WHITE ? MASK_BLACK : MASK_WHITE;
  int Score = 0;
  for (int j = 0; j < gNrPieces[N][color]; j++) {
    const int s = gSquare[N * 16 + j][color];
    int count = 0;
    for (int d : KnightDir) count += gBoard[s + d] == EMPTY || (gBoard[s + d] & EnemyMask);
    Score += MobilityN[count];
  }
  for (int j = 0; j < gNrPieces[B][color]; j++) {
    const u8 count = SliderSquares(gSquare[B * 16 + j][color], BishopDir, EnemyMask);
    ASSERT((count >= 0) && (count < ARRAY_SIZE(MobilityR)));
    Score += MobilityB[count];
  }
  for (int j = 0; j < gNrPieces[R][color]; j++) {
    const u8 count = SliderSquares(gSquare[R * 16 + j][color], RookDir, EnemyMask);
    ASSERT((count >= 0) && (count < ARRAY_SIZE(MobilityR)));
    Score += MobilityR[count];
  }
  return Score;
}

int Mobility() { return SideMobility(WHITE) - SideMobility(BLACK); }
