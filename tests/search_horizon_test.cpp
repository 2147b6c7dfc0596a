#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "position/board_state.h"
#include "position/make_move.h"
#include "search/pv_store.h"
#include "search/quiescence.h"
#include "search/score.h"
#include "search/search.h"
#include "search/search_globals.h"
#include "tests/mirror_fen.h"
#include "tests/play_move.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"
#include "tests/search_setup.h"

namespace {

const int kRecords = 40;

// Everything a search at the horizon leaves behind that a caller could see.
struct tHorizonResult {
  int Value;
  std::vector<u32> Pv;
  u64 Nodes, QNodes;
  int SelDepth;
  std::vector<u32> Killers;  // of this record and the next ones
};

template <typename tRun>
tHorizonResult RunAtHorizon(tRun Run) {
  gNodes = gQNodes = 0;
  gSelDepth = 0;
  tHorizonResult r;
  int pv = 0;
  r.Value = Run(&pv);
  for (int i = pv; i != 0; i = gPv[i].Next) r.Pv.push_back(gPv[i].Move.All);
  PvFree(pv);
  r.Nodes = gNodes;
  r.QNodes = gQNodes;
  r.SelDepth = gSelDepth;
  for (int i = gPlyIx; i < gPlyIx + kRecords; i++) {
    r.Killers.push_back(gBoardState[i].Killer1.All);
    r.Killers.push_back(gBoardState[i].Killer2.All);
  }
  return r;
}

// Depth 0 is the quiescence search itself: the same value, variation,
// counts, selective depth and killers, for every window.
TEST(SearchHorizon, DepthZeroIsExactlyTheQuiescenceSearch) {
  const struct {
    int Alpha, Beta;
  } windows[] = {{-SCORE_INF, SCORE_INF}, {-60, 40}, {25, 26}, {-300, -299}};
  tRandomGames games;
  games.GamesPerFen = 4;
  int compared = 0;
  ForEachRandomPosition(games, [&] {
    gRootPlyIx = gPlyIx - compared % 3;  // the mate distances differ too
    // The first search brings the words up to date for good; the records
    // it leaves are put back before the second.
    BringAttacksUpToDate();
    for (const auto& w : windows) {
      std::vector<tBoardState> records(gBoardState + gPlyIx, gBoardState + gPlyIx + kRecords);
      const tHorizonResult quiescence =
          RunAtHorizon([&](int* pv) { return QuiescenceSearch(0, w.Alpha, w.Beta, pv); });
      std::copy(records.begin(), records.end(), gBoardState + gPlyIx);
      const tHorizonResult search =
          RunAtHorizon([&](int* pv) { return Search(0, w.Alpha, w.Beta, pv); });
      EXPECT_EQ(search.Value, quiescence.Value) << CurrentFen() << " " << w.Alpha << " " << w.Beta;
      EXPECT_EQ(search.Pv, quiescence.Pv) << CurrentFen();
      EXPECT_EQ(search.Nodes, 0u);
      EXPECT_EQ(search.QNodes, quiescence.QNodes) << CurrentFen();
      EXPECT_EQ(search.SelDepth, quiescence.SelDepth) << CurrentFen();
      EXPECT_EQ(search.Killers, quiescence.Killers) << CurrentFen();
      compared++;
    }
    PvAssertAllFree();
  });
  EXPECT_GT(compared, 5000);
}

// Nor does a search at depth 0 check anything first: a closed window, which
// a search with depth asserts against, goes to the quiescence search as it is.
TEST(SearchHorizon, DepthZeroTakesAClosedWindow) {
  SetUpSearch("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
  for (const int bound : {-200, 0, 15, 200}) {
    EXPECT_EQ(Search(0, bound, bound, nullptr), QuiescenceSearch(0, bound, bound, nullptr))
        << bound;
  }
}

// With one ply to go every move goes to the quiescence search, which
// stores nothing, except a pawn arriving on its seventh rank: that child
// gets a search of depth 1, which leaves its entry in the table.
TEST(SearchHorizon, OnlyAPawnReachingItsSeventhRankIsSearchedOnePlyMore) {
  const struct {
    const char* Fen;
    std::set<std::string> Extended;  // as White's moves; the mirror has Black's
  } cases[] = {
      // Push and capture to the seventh; not the push to the sixth, the
      // promotions, a capture that promotes, nor a rook that lands there.
      {"5n2/3n2P1/1PP5/4P2k/8/8/8/R5K1 w - - 0 1", {"b6b7", "c6c7", "c6d7"}},
      // Pushes and captures that stop on the sixth rank.
      {"8/1r6/1p2k3/PP6/8/8/8/6K1 w - - 0 1", {}},
      {"8/r1r5/1P2k3/8/8/8/8/6K1 w - - 0 1", {"b6a7", "b6b7", "b6c7"}},
  };
  for (const auto& c : cases)
    for (const bool mirrored : {false, true}) {
      const std::string fen = mirrored ? MirrorFen(c.Fen) : c.Fen;
      SetUpSearch(fen.c_str());
      int pv = 0;
      Search(1, -SCORE_INF, SCORE_INF, &pv);
      PvFree(pv);
      std::set<std::string> extended;
      for (tMove m : ReferenceLegalMoves()) {
        PlayMove(m);
        if (ProbeHash().Hit) extended.insert(MoveText(m));
        UndoNextMove();
      }
      std::set<std::string> expected;
      for (const std::string& text : c.Extended) {
        std::string t = text;
        if (mirrored) t[1] = (char)('1' + '8' - t[1]), t[3] = (char)('1' + '8' - t[3]);
        expected.insert(t);
      }
      EXPECT_EQ(extended, expected) << fen;
    }
}

}  // namespace
