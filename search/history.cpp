#include "search/history.h"

#include <array>
#include <cstring>

#include "position/assertion.h"
#include "position/board.h"
#include "search/limits.h"

int gHistory[64][64];
int gHistoryValue[MAX_PLY_MOVES];

// SQ64 of every byte a square field can hold, masked onto the board; a load
// is cheaper than the shifts and masks for the many moves HistoryOrder reads.
static constexpr std::array<u8, 256> kSq64 = [] {
  std::array<u8, 256> t{};
  for (int s = 0; s < 256; s++) t[s] = (u8)SQ64(s & 0x77);
  return t;
}();

static int& Entry(tMove Move) {
  ASSERT(kSq64[Move.From] == SQ64(Move.From) && kSq64[Move.To] == SQ64(Move.To));
  return gHistory[kSq64[Move.From]][kSq64[Move.To]];
}

void HistoryUpdate(tMove Move, int Bonus) {
  ASSERT(Move.All != 0);
  const int e = Entry(Move) += Bonus;
  if (e > HISTORY_LIMIT)
    for (auto& row : gHistory)
      for (int& v : row) v = (int)(v * 0.5);
}

int HistoryGetValue(tMove Move) {
  ASSERT(Move.All != 0);
  return Entry(Move);
}

void HistoryOrder(int Ix, int NrMoves) {
  ASSERT(NrMoves == (gMoveIx - Ix));
  ASSERT(NrMoves <= MAX_PLY_MOVES);
  int non_zero = 0;
  for (int k = 0; k < NrMoves; k++) {
    gHistoryValue[k] = HistoryGetValue(gMoveStack[Ix + k]);
    // Bonuses are cubes of depths of at least 1 and the halving keeps the
    // sign, so no value is below 0.
    ASSERT(gHistoryValue[k] >= 0);
    non_zero += gHistoryValue[k] != 0;
  }
  // With no value below 0, once every non-zero value is in front the passes
  // left would find nothing greater to swap forward.
  for (int i = 0; i < 5 && i < non_zero; i++) {
    int best = i;
    for (int j = i + 1; j < NrMoves; j++)
      if (gHistoryValue[j] > gHistoryValue[best]) best = j;
    if (best == i) continue;
    const tMove m = gMoveStack[Ix + i];
    gMoveStack[Ix + i] = gMoveStack[Ix + best];
    gMoveStack[Ix + best] = m;
    const int v = gHistoryValue[i];
    gHistoryValue[i] = gHistoryValue[best];
    gHistoryValue[best] = v;
  }
}

void HistoryClear() { memset(gHistory, 0, sizeof gHistory); }
