/*
 * Searches mated and stalemated positions as if reached at various distances from the root, and
 * checks both the returned score and that the node left no trace.
 */
#include <gtest/gtest.h>

#include "position/board_state.h"
#include "search/history.h"
#include "search/pv_store.h"
#include "search/score.h"
#include "search/search.h"
#include "search/search_globals.h"
#include "tests/search_positions.h"
#include "tests/search_setup.h"

namespace {

// A node without a legal move is mated (in check) or stalemated, at every
// depth: -SCORE_MATE + dist or 0, but never below alpha, and it stores
// nothing: no table entry, no killer, no history.
TEST(SearchNoLegalMove, MatedOrStalematedNeverBelowAlpha) {
  // Alpha is a floor, but beta is no cap: stalemate gives 100 for the window (100, 200), yet 0 for
  // (-200, -100).
  const struct {
    const char* Fen;
    int Dist, Alpha, Beta, Expected;
  } cases[] = {
      {kMated, 0, -SCORE_INF, SCORE_INF, -SCORE_MATE},
      {kMated, 3, -SCORE_INF, SCORE_INF, -SCORE_MATE + 3},
      {kMated, 3, -SCORE_MATE + 5, SCORE_INF, -SCORE_MATE + 5},
      {kMated, 1, -500, 500, -500},
      {kMated, 1, -20001, -20000, -20001},
      {kStalemated, 0, -SCORE_INF, SCORE_INF, 0},
      {kStalemated, 2, -200, -100, 0},
      {kStalemated, 2, -100, -99, 0},
      {kStalemated, 2, 100, 200, 100},
  };
  // Known killers set beforehand, so that one written by the search would show.
  const tMove killer1 = MakeMove(0x70, 0x71, MOVE_TYPE_SIMPLE);
  const tMove killer2 = MakeMove(0x70, 0x60, MOVE_TYPE_SIMPLE);
  for (const auto& c : cases)
    for (const int depth : {1, 2, 4, 5}) {
      SetUpSearch(c.Fen);
      PlaceAtRecord(c.Dist);
      // With the root at record 0, the node's record number is its distance in the mate score.
      gRootPlyIx = 0;
      CURRENT.Killer1 = killer1;
      CURRENT.Killer2 = killer2;
      int pv = 0;
      // Windows one point wide, such as (-100, -99), get no variation pointer.
      const bool pv_window = c.Beta - c.Alpha > 1;
      EXPECT_EQ(Search(depth, c.Alpha, c.Beta, pv_window ? &pv : nullptr), c.Expected)
          << c.Fen << " at distance " << c.Dist << ", depth " << depth;
      EXPECT_EQ(pv, 0);
      // Holds at depths 4 and 5 too, where an internal search finds no move either.
      EXPECT_EQ(gNodes + gQNodes, 0u);
      EXPECT_FALSE(ProbeHash().Hit) << c.Fen << " depth " << depth;
      EXPECT_EQ(CURRENT.Killer1.All, killer1.All);
      EXPECT_EQ(CURRENT.Killer2.All, killer2.All);
      for (int from = 0; from < 64; from++)
        for (int to = 0; to < 64; to++) ASSERT_EQ(gHistory[from][to], 0);
      PvAssertAllFree();
    }
}

}  // namespace
