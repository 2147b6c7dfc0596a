#include <gtest/gtest.h>

#include <algorithm>

#include "position/board_state.h"
#include "search/iterate.h"
#include "search/pv_store.h"
#include "search/search_globals.h"
#include "tests/position_checks.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"

namespace {

// Searches from positions of random games: the search must leave the
// position exactly as it found it, free every variation node, and answer a
// legal move exactly when there is one.
TEST(SearchProperties, LeavesThePositionAndAnswersALegalMove) {
  tRandomGames games;
  games.GamesPerFen = 3;
  games.MaxPlies = 40;
  int visit = 0, searched = 0;
  ForEachRandomPosition(games, [&] {
    if (visit++ % 7 != 0) return;
    BringAttacksUpToDate();  // the search brings the root's words up to date
    const tPositionSnapshot before = TakeSnapshot();
    const std::vector<tMove> legal = ReferenceLegalMoves();
    gSoftLimit = gHardLimit = 1000000000ULL;
    tMove best;
    best.All = 0;
    int score = 0;
    Iterate(4, &score, &best);
    searched++;
    EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "");
    EXPECT_EQ(IncrementalStateErrors(), "");
    if (legal.empty()) {
      EXPECT_EQ(best.All, 0u);
    } else {
      EXPECT_TRUE(std::any_of(legal.begin(), legal.end(),
                              [&](tMove m) { return m.All == best.All; }))
          << "best move " << best.All;
    }
    PvAssertAllFree();
  });
  EXPECT_GT(searched, 50);
}

}  // namespace
