#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "position/board_state.h"
#include "position/set_board.h"
#include "search/pv_store.h"
#include "search/score.h"
#include "search/search.h"
#include "search/search_globals.h"
#include "tests/play_move.h"
#include "tests/search_positions.h"
#include "tests/search_setup.h"

namespace {

struct tSearchRun {
  int Value;
  u64 Nodes;
  std::vector<u32> Pv;
};

tSearchRun SearchHere(int Depth, int Alpha, int Beta) {
  gNodes = gQNodes = 0;
  int pv = 0;
  const bool pv_window = Beta - Alpha > 1;
  tSearchRun run;
  run.Value = Search(Depth, Alpha, Beta, pv_window ? &pv : nullptr);
  run.Nodes = gNodes + gQNodes;
  for (int i = pv; i != 0; i = gPv[i].Next) run.Pv.push_back(gPv[i].Move.All);
  PvFree(pv);
  return run;
}

// At a PV node of depth 4 or more without a hash move, the node first
// searches itself two plies shallower and tries that search's best move
// first. Doing that search by hand beforehand leaves the table holding
// that move, so the node then skips its own: the two ways cost exactly
// the same nodes and give the same result.
TEST(SearchInternalDeepening, RunsAtAPvNodeOfDepthFourWithoutAHashMove) {
  const char* const fens[] = {
      START_FEN,
      kKiwipete,
      kMiddleGame,
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      // In check, so NewDepth is one more.
      kOnlyMove,
      "r3k2r/p1p1qpb1/bn2pnp1/3PN3/Qp2P3/2N4p/PPPBBPPP/R3K2R b KQkq - 0 1",
  };
  for (const char* fen : fens)
    for (const int depth : {4, 5}) {
      SetUpSearch(fen);
      const tSearchRun alone = SearchHere(depth, -SCORE_INF, SCORE_INF);
      SetUpSearch(fen);
      const tSearchRun by_hand = SearchHere(depth - 2, -SCORE_INF, SCORE_INF);
      const tSearchRun after = SearchHere(depth, -SCORE_INF, SCORE_INF);
      EXPECT_EQ(alone.Nodes, by_hand.Nodes + after.Nodes) << fen << " depth " << depth;
      EXPECT_EQ(alone.Value, after.Value) << fen << " depth " << depth;
      EXPECT_EQ(alone.Pv, after.Pv) << fen << " depth " << depth;
      PvAssertAllFree();
    }
}

// When the internal search fails low, it is searched again below alpha to
// find a move; again the same searches by hand leave the node with that
// move and cost together what the node costs alone.
TEST(SearchInternalDeepening, FailedInternalSearchIsRetriedBelowAlpha) {
  const char* const fens[] = {
      START_FEN,
      kKiwipete,
      kMiddleGame,
  };
  for (const char* fen : fens)
    for (const int depth : {4, 5}) {
      SetUpSearch(fen);
      // A window above the shallow value, so the internal search fails low.
      const int alpha = SearchHere(depth - 2, -SCORE_INF, SCORE_INF).Value + 40;
      const int beta = alpha + 80;
      SetUpSearch(fen);
      const tSearchRun alone = SearchHere(depth, alpha, beta);
      SetUpSearch(fen);
      const tSearchRun first = SearchHere(depth - 2, alpha, beta);
      ASSERT_EQ(first.Value, alpha) << fen;
      const tSearchRun retry = SearchHere(depth - 2, -SCORE_INF, alpha);
      const tSearchRun after = SearchHere(depth, alpha, beta);
      EXPECT_EQ(alone.Nodes, first.Nodes + retry.Nodes + after.Nodes) << fen << " depth " << depth;
      EXPECT_EQ(alone.Value, after.Value) << fen << " depth " << depth;
      PvAssertAllFree();
    }
}

// A node with one legal move costs that move plus its child's search when
// it runs no internal search: at Depth 3 (also when the check extension
// makes NewDepth 4) and at a node that is not a PV node.
TEST(SearchInternalDeepening, NotAtDepthThreeNorOutsideThePrincipalVariation) {
  const struct {
    const char* Name;
    const char* Fen;
    const char* Move;  // the only legal move
    int Depth, Alpha, Beta;
  } cases[] = {
      {"depth 3", "k7/8/8/8/8/1p6/1P6/K7 w - - 0 1", "a1b1", 3, -SCORE_INF, SCORE_INF},
      {"depth 3 in check", kOnlyMove, "h1g2", 3, -SCORE_INF, SCORE_INF},
      {"depth 4, null window, in check", kOnlyMove, "h1g2", 4, 0, 1},
  };
  for (const auto& c : cases) {
    SetUpSearch(c.Fen);
    const bool in_check = CURRENT.InCheck;
    const tSearchRun node = SearchHere(c.Depth, c.Alpha, c.Beta);

    SetUpSearch(c.Fen);
    ASSERT_TRUE(PlayText(c.Move)) << c.Name;
    const tSearchRun child = SearchHere(c.Depth - 1 + (in_check ? 1 : 0), -c.Beta, -c.Alpha);
    EXPECT_EQ(node.Value, -child.Value) << c.Name;
    EXPECT_EQ(node.Nodes, 1 + child.Nodes) << c.Name;
  }
}

// The retry of a failed internal search uses the window (-SCORE_INF, alpha).
// At a node whose alpha is the mate-distance floor -SCORE_MATE + dist, the
// retried search raises its alpha to that floor, which is its beta: it
// returns alpha at once and hands no closed window to a child.
TEST(SearchInternalDeepening, RetryAtTheMateDistanceFloorReturnsAlpha) {
  const struct {
    const char* Fen;
    int Depth, Dist;
  } cases[] = {
      // The last one in check.
      {START_FEN, 2, 3},
      {START_FEN, 3, 1},
      {kKiwipete, 2, 5},
      {kOnlyMove, 2, 2},
  };
  for (const auto& c : cases) {
    SetUpSearch(c.Fen);
    PlaceAtRecord(c.Dist);
    gRootPlyIx = 0;
    int pv = 0;
    EXPECT_EQ(Search(c.Depth, -SCORE_INF, -SCORE_MATE + c.Dist, &pv), -SCORE_MATE + c.Dist)
        << c.Fen;
    EXPECT_EQ(pv, 0);
    EXPECT_EQ(gNodes + gQNodes, 0u) << c.Fen;
    EXPECT_FALSE(ProbeHash().Hit) << c.Fen;
  }
}

// What the retry must not do: a closed window at a search with depth is an
// internal fault.
TEST(SearchInternalDeepening, ClosedWindowWithDepthIsAsserted) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out";
#endif
  SetUpSearch(START_FEN);
  EXPECT_DEATH(Search(1, 10, 10, nullptr), "Alpha < Beta");
  EXPECT_DEATH(Search(2, -SCORE_MATE + 3, -SCORE_MATE + 3, nullptr), "Alpha < Beta");
}

// The whole path: a mated PV node of depth 4 at the floor fails its
// internal search, retries it at the floor, and returns the floor.
TEST(SearchInternalDeepening, MatedNodeRetriesAtTheFloor) {
  for (const int dist : {0, 1, 4}) {
    SetUpSearch(kMated);
    PlaceAtRecord(dist);
    gRootPlyIx = 0;
    for (const int alpha : {-SCORE_INF, -SCORE_MATE + dist}) {
      int pv = 0;
      EXPECT_EQ(Search(4, alpha, SCORE_INF, &pv), -SCORE_MATE + dist) << dist;
      EXPECT_EQ(pv, 0);
    }
  }
}

}  // namespace
