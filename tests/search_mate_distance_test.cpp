#include <gtest/gtest.h>

#include "search/pv_store.h"
#include "search/score.h"
#include "search/search.h"
#include "search/search_globals.h"
#include "tests/search_positions.h"
#include "tests/search_setup.h"

namespace {

struct tMateDistanceCase {
  const char* Name;
  int Depth, Dist, Alpha, Beta;
  int Expected;
  bool Searched;  // moves were made
  bool Upper;     // the stored entry has an upper bound (an exact mate)
};

// No line from a node at distance d can mate sooner than at d + 1, which
// scores SCORE_MATE - d - 1; a beta above that comes down to it, so the
// mate found fails high and is stored as a lower bound only. A beta at or
// below it stays, and an alpha at or above the ceiling ends the node at once.
TEST(SearchMateDistance, BetaComesDownToTheFastestMate) {
  const tMateDistanceCase cases[] = {
      {"root window at distance 1", 2, 1, -SCORE_INF, SCORE_INF, SCORE_MATE - 2, true, false},
      {"root window at distance 3", 2, 3, -SCORE_INF, SCORE_INF, SCORE_MATE - 4, true, false},
      // The mated child returns its alpha, -Beta: a beta lowered to the
      // ceiling would come back as SCORE_MATE - 2.
      {"beta 20000 stays", 2, 1, -SCORE_INF, 20000, 20000, true, false},
      {"beta 20000, null window", 2, 1, 19999, 20000, 20000, true, false},
      {"alpha at the ceiling", 2, 1, SCORE_MATE - 2, SCORE_INF, SCORE_MATE - 2, false, false},
      {"alpha above the ceiling", 2, 1, SCORE_MATE - 1, SCORE_INF, SCORE_MATE - 2, false, false},
      {"quiescence, alpha at the ceiling", 0, 1, SCORE_MATE - 2, SCORE_INF, SCORE_MATE - 2, false,
       false},
  };
  for (const auto& c : cases) {
    SetUpSearch(kMateInOne);
    PlaceAtRecord(c.Dist);
    gRootPlyIx = 0;
    int pv = 0;
    const int v = Search(c.Depth, c.Alpha, c.Beta, c.Beta - c.Alpha > 1 ? &pv : nullptr);
    PvFree(pv);
    EXPECT_EQ(v, c.Expected) << c.Name;
    EXPECT_EQ(gNodes + gQNodes > 0, c.Searched) << c.Name;
    const tHashProbe entry = ProbeHash();
    EXPECT_EQ(entry.Hit, c.Searched && c.Depth > 0) << c.Name;
    if (entry.Hit) {
      EXPECT_EQ(entry.Lower, c.Expected) << c.Name;
      EXPECT_EQ(entry.UpperDepth > 0, c.Upper) << c.Name;
    }
  }
}

// A mate in two scores SCORE_MATE - 4 at distance 1, below the ceiling:
// exact with the root window, and with any beta above it that stays.
TEST(SearchMateDistance, AMateBelowTheCeilingIsExact) {
  const struct {
    int Beta, Expected;
    bool Upper;
  } cases[] = {{SCORE_INF, SCORE_MATE - 4, true},
               {SCORE_MATE - 3, SCORE_MATE - 4, true},
               {SCORE_MATE - 4, SCORE_MATE - 4, false},
               {20000, 20000, false}};
  for (const auto& c : cases) {
    SetUpSearch(kMateInTwo);
    PlaceAtRecord(1);
    gRootPlyIx = 0;
    int pv = 0;
    EXPECT_EQ(Search(3, -SCORE_INF, c.Beta, &pv), c.Expected) << c.Beta;
    PvFree(pv);
    const tHashProbe entry = ProbeHash();
    EXPECT_EQ(entry.Lower, c.Expected) << c.Beta;
    EXPECT_EQ(entry.UpperDepth > 0, c.Upper) << c.Beta;
  }
}

}  // namespace
