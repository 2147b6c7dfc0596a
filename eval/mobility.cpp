#include "eval/mobility.h"

#include "position/assertion.h"
#include "position/board.h"
#include "position/directions.h"

#define ARRAY_SIZE(a) ((sizeof (a)) / (sizeof(a[0])))

// By the number of reachable squares.
static const int MobilityN[9] = {-10, -5, -2, 0, 1, 2, 3, 4, 5};
static const int MobilityB[14] = {-10, -7, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6};
static const int MobilityR[15] = {-10, -7, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7};

// Empty squares along one ray, plus an enemy piece where it ends. The step
// is a template argument, so the walk moves a pointer by a constant.
template <int Step>
static int RaySquares(const int* From, int EnemyMask) {
  int n = 0;
  const int* t = From + Step;
  for (; *t == EMPTY; t += Step) n++;
  return n + ((*t & EnemyMask) != 0);
}

// All four rays of a bishop or a rook, inline so that each piece loop gets
// its own copy; the count is unsigned only so that the assertion compares
// like with like.
template <const int (&Dirs)[4]>
static inline u8 SliderSquares(int s, int EnemyMask) {
  const int* From = &gBoard[s];
  return u8(RaySquares<Dirs[0]>(From, EnemyMask) + RaySquares<Dirs[1]>(From, EnemyMask) +
            RaySquares<Dirs[2]>(From, EnemyMask) + RaySquares<Dirs[3]>(From, EnemyMask));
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
    const u8 count = SliderSquares<BishopDir>(gSquare[B * 16 + j][color], EnemyMask);
    ASSERT((count >= 0) && (count < ARRAY_SIZE(MobilityR)));
    Score += MobilityB[count];
  }
  for (int j = 0; j < gNrPieces[R][color]; j++) {
    const u8 count = SliderSquares<RookDir>(gSquare[R * 16 + j][color], EnemyMask);
    ASSERT((count >= 0) && (count < ARRAY_SIZE(MobilityR)));
    Score += MobilityR[count];
  }
  return Score;
}

int Mobility() { return SideMobility(WHITE) - SideMobility(BLACK); }
