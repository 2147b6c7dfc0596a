#include <gtest/gtest.h>

#include <vector>

#include "search/search_globals.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"
#include "tests/search_setup.h"

namespace {

// The most legal moves a position can have.
const char k218Moves[] = "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1";

// The first pass makes every root move exactly once and nothing else of
// the main search (its children are quiescence searches), so its move
// count is the length of the root list: all legal moves.
TEST(SearchRootList, HoldsEveryLegalMove) {
  SetUpSearch(k218Moves);
  ASSERT_EQ(ReferenceLegalMoves().size(), 218u);
  for (const int depth : {1, 2, 3}) {
    SetUpSearch(k218Moves);
    const tIterateRun run = RunIterate(depth);
    EXPECT_TRUE(IsLegalHere(run.Best)) << depth;
    if (depth == 1) {
      EXPECT_EQ(gNodes, 218u);
    }
  }
}

TEST(SearchRootList, HoldsEveryLegalMoveOverRandomGames) {
  tRandomGames games;
  games.GamesPerFen = 2;
  int searched = 0;
  ForEachRandomPosition(games, [&] {
    const size_t legal = ReferenceLegalMoves().size();
    gSoftLimit = gHardLimit = 1000000000ULL;
    const tIterateRun run = RunIterate(1);
    EXPECT_EQ(gNodes, legal);
    if (legal > 0) {
      EXPECT_TRUE(IsLegalHere(run.Best));
    }
    searched++;
  });
  EXPECT_GT(searched, 500);
}

}  // namespace
