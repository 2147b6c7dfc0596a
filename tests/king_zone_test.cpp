#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "eval/king_zone.h"

namespace {

// Square geometry on an unbounded board, relative to the king: the zone is
// the eight squares at king distance 1.
struct tOffset {
  int Rank, File;
};

int Distance(tOffset x) { return std::max(std::abs(x.Rank), std::abs(x.File)); }
bool IsNeighbour(tOffset x) { return Distance(x) == 1; }
int BoardStep(tOffset d) { return 16 * d.Rank + d.File; }

const tOffset Diagonals[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
const tOffset Orthogonals[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const tOffset Jumps[8] = {{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};

tOffset Add(tOffset a, tOffset d, int Times = 1) { return {a.Rank + Times * d.Rank, a.File + Times * d.File}; }

bool StepsOntoZone(tOffset a, const tOffset (&Dirs)[4]) {
  for (tOffset d : Dirs)
    if (IsNeighbour(Add(a, d))) return true;
  return false;
}

// The entry that the meaning of the table asks for, built from the geometry
// alone: a is the piece relative to the king.
int ExpectedEntry(tOffset a) {
  int e = 0;
  for (tOffset j : Jumps)
    if (IsNeighbour(Add(a, j))) e |= KING_ZONE_KNIGHT;

  if (Distance(a) <= 2) {
    int Classes = 0;
    if (IsNeighbour(a) || StepsOntoZone(a, Diagonals)) Classes |= LINE_DIAGONAL | LINE_QUEEN;
    if (IsNeighbour(a) || StepsOntoZone(a, Orthogonals)) Classes |= LINE_ORTHOGONAL | LINE_QUEEN;
    return e | KING_ZONE_NEAR | (Classes << 2);
  }

  // Farther away: the rays from a whose first square of king or zone is a
  // neighbour. Two of them (one straight, one diagonal) make a pair entry.
  int NrLines = 0, Line = 0;
  tOffset Straight{}, Diagonal{};
  for (int Class = 0; Class < 2; Class++) {
    const tOffset(&Dirs)[4] = Class == 0 ? Diagonals : Orthogonals;
    for (tOffset d : Dirs) {
      for (int m = 1; m <= 7; m++) {
        tOffset t = Add(a, d, m);
        if (t.Rank == 0 && t.File == 0) break;
        if (!IsNeighbour(t)) continue;
        NrLines++;
        (Class == 0 ? Diagonal : Straight) = d;
        int Classes = Class == 0 ? LINE_DIAGONAL | LINE_QUEEN : LINE_ORTHOGONAL | LINE_QUEEN;
        Line = BoardStep(d) * (1 << 12) | ((m - 1) << 8) | (Classes << 2) | KING_ZONE_LINE;
        break;
      }
    }
  }
  if (NrLines == 1) return e | Line;
  if (NrLines == 2) {
    for (int i = 0; i < 8; i++)
      if (KnightStepPairs[i][0] == BoardStep(Straight) && KnightStepPairs[i][1] == BoardStep(Diagonal))
        return e | KING_ZONE_PAIR | (i << 5);
    ADD_FAILURE() << "no step pair for " << a.Rank << "," << a.File;
  }
  return e;
}

TEST(KingZone, EveryEntryOfARealSquarePairMeansWhatItsGeometrySays) {
  for (int dr = -7; dr <= 7; dr++)
    for (int df = -7; df <= 7; df++) {
      if (dr == 0 && df == 0) continue;
      // k - a = (dr, df), so the piece stands at (-dr, -df) from the king.
      const int e = (gKingZoneX + 119)[16 * dr + df];
      EXPECT_EQ(e, ExpectedEntry({-dr, -df})) << "king minus piece: " << dr << " ranks, " << df << " files";
      // A bishop, rook or queen looked up here must find a kind.
      if (e != 0) {
        EXPECT_NE(KingZoneKind(e), 0) << dr << " ranks, " << df << " files";
      }
    }
}

// Like the knight entries, a knight counts when it jumps onto a neighbour
// of the king, off the board or not; only one standing next to the king
// that reaches none on the board is left out.
TEST(KingZone, KnightTableHoldsTheKnightsThatJumpOntoANeighbour) {
  auto OnBoard = [](tOffset x) { return x.Rank >= 0 && x.Rank < 8 && x.File >= 0 && x.File < 8; };
  for (int k = 0; k < 64; k++)
    for (int a = 0; a < 64; a++) {
      const tOffset King{k >> 3, k & 7}, Knight{a >> 3, a & 7};
      bool Any = false, OnTheBoard = false;
      for (tOffset j : Jumps) {
        const tOffset t = Add(Knight, j);
        const bool Lands = IsNeighbour({t.Rank - King.Rank, t.File - King.File});
        Any |= Lands;
        OnTheBoard |= Lands && OnBoard(t);
      }
      const bool Next = IsNeighbour({Knight.Rank - King.Rank, Knight.File - King.File});
      const bool Counts = Any && (OnTheBoard || !Next);
      EXPECT_EQ((gKnightZone[k] >> a) & 1, Counts ? 1u : 0u) << "king " << k << ", knight " << a;
    }
}

TEST(KingZone, PairEntriesAndTheirKnightFlag) {
  const struct {
    int Difference, PairIx;
  } Cases[] = {{-47, 0}, {-49, 1}, {-19, 2}, {13, 3}, {47, 4}, {49, 5}, {19, 6}, {-13, 7}};
  for (auto c : Cases) EXPECT_EQ((gKingZoneX + 119)[c.Difference], 0x803 | (c.PairIx << 5));
}

TEST(KingZone, RookOnTheBackRankLinesUpWithTheNeighbourInFront) {
  // Black rook e8, White king e1: step -16 and five squares e7 ... e3 to e2.
  const int e = KingZoneEntry(4, 116);
  EXPECT_EQ(KingZoneKind(e), KING_ZONE_LINE);
  EXPECT_EQ(KingZoneStep(e), -16);
  EXPECT_EQ(KingZoneBetween(e), 5);
  EXPECT_EQ(KingZoneClasses(e) & 7, LINE_ORTHOGONAL | LINE_QUEEN);
}

}  // namespace
