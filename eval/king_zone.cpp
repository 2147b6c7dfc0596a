#include "eval/king_zone.h"

#include <cstring>

#include "position/directions.h"

int gKingZoneX[2 * 119 + 1];
u64 gKnightZone[64];

const int KnightStepPairs[8][2] = {
    {-16, -15}, {-16, -17}, {-1, -17}, {-1, 15},
    {16, 15},   {16, 17},   {1, 17},   {1, -15},
};

// Board differences k - a of the pair entries, by pair index.
static const int PairDifference[8] = {-47, -49, -19, 13, 47, 49, 19, -13};

static void OrEntry(int Difference, int Bits) {
  if (Difference < -119 || Difference > 119) return;
  (gKingZoneX + 119)[Difference] |= Bits;
}

static bool IsQueenDir(int d) {
  for (int q : QueenDir)
    if (q == d) return true;
  return false;
}

static bool IsDiagonal(int d) { return d == 15 || d == 17 || d == -15 || d == -17; }

// A knight next to a king on the edge reaches only neighbours off the board.
static bool IsKnightExcluded(int KingSq, int KnightSq) {
  const int kr = KingSq >> 4, kf = KingSq & 7;
  const int ar = KnightSq >> 4, af = KnightSq & 7;
  const bool EdgeRank = kr == 0 || kr == 7;
  const bool EdgeFile = kf == 0 || kf == 7;
  if (EdgeRank && ar == (kr ^ 1) && af == kf) return true;
  if (EdgeFile && af == (kf ^ 1) && ar == kr) return true;
  if (EdgeRank && EdgeFile && ar == (kr ^ 1) && af == (kf ^ 1)) return true;
  return false;
}

void InitKingZone() {
  memset(gKingZoneX, 0, sizeof gKingZoneX);

  // Lines: the neighbour k - d1 is reached by steps d2. A pair whose ray
  // would pass the king or another neighbour first is left out.
  for (int d1 : QueenDir) {
    for (int d2 : QueenDir) {
      if (d1 + d2 == 0 || IsQueenDir(d1 + d2)) continue;
      int Classes = IsDiagonal(d2) ? (LINE_DIAGONAL | LINE_QUEEN) : (LINE_ORTHOGONAL | LINE_QUEEN);
      int Near = KING_ZONE_NEAR | (Classes << 2);
      int Line = KING_ZONE_LINE | (Classes << 2);
      OrEntry(d1, Near);
      OrEntry(d1 + d2, Near);
      for (int m = 2; m <= 7; m++) OrEntry(d1 + m * d2, d2 * (1 << 12) | ((m - 1) << 8) | Line);
    }
  }

  // A knight jump that lands on a neighbour (off-board neighbours included).
  for (int n : QueenDir)
    for (int j : KnightDir) OrEntry(n - j, KING_ZONE_KNIGHT);

  // Where an orthogonal and a diagonal line meet, the entry is replaced.
  for (int i = 0; i < 8; i++)
    (gKingZoneX + 119)[PairDifference[i]] = KING_ZONE_KNIGHT | KING_ZONE_PAIR | (i << 5);

  for (int k = 0; k < 64; k++) {
    const int KingSq = 16 * (k >> 3) + (k & 7);
    gKnightZone[k] = 0;
    for (int a = 0; a < 64; a++) {
      const int KnightSq = 16 * (a >> 3) + (a & 7);
      if ((KingZoneEntry(KingSq, KnightSq) & KING_ZONE_KNIGHT) && !IsKnightExcluded(KingSq, KnightSq))
        gKnightZone[k] |= 1ULL << a;
    }
  }
}
