#include <gtest/gtest.h>

#include <vector>

#include "eval/evaluate.h"
#include "movegen/next_move.h"
#include "position/board_state.h"
#include "search/pv_store.h"
#include "search/quiescence.h"
#include "search/score.h"
#include "search/search_globals.h"
#include "tests/picker_helpers.h"
#include "tests/position_text.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"
#include "tests/search_positions.h"
#include "tests/search_setup.h"

namespace {

// Outside check a stand pat that reaches beta is the answer, the
// evaluation itself (it may exceed beta), before any move is generated.
// In check there is no stand pat: the evasions are searched whatever the
// evaluation says.
TEST(SearchQuiescence, StandPatAtBetaComesBeforeAnyMoveButNotInCheck) {
  tRandomGames games;
  games.GamesPerFen = 3;
  int stood = 0, evaded = 0;
  ForEachRandomPosition(games, [&] {
    gRootPlyIx = gPlyIx;
    const int eval = Evaluate(-SCORE_INF, SCORE_INF);
    for (const int below : {0, 1, 120, 900}) {
      const int beta = eval - below, alpha = beta - 300;
      if (beta <= -SCORE_MATE_BOUND || beta >= SCORE_MATE_BOUND) continue;
      const int stand_pat = Evaluate(alpha, beta);
      gQNodes = 0;
      int pv = 0;
      const int v = QuiescenceSearch(0, alpha, beta, &pv);
      PvFree(pv);
      if (!CURRENT.InCheck) {
        ASSERT_GE(stand_pat, beta);
        EXPECT_EQ(v, stand_pat) << CurrentFen();
        EXPECT_EQ(gQNodes, 0u) << CurrentFen();
        EXPECT_EQ(CURRENT.MoveState, MOVE_STATE_PREPARE) << CurrentFen();
        EXPECT_EQ(CURRENT.NrMoves, 0) << CurrentFen();
        stood++;
      } else if (!ReferenceLegalMoves().empty()) {
        EXPECT_GT(gQNodes, 0u) << CurrentFen();
        evaded++;
      }
    }
  });
  EXPECT_GT(stood, 1000);
  EXPECT_GT(evaded, 20);
}

// A side without a legal move is scored by the stand pat when not in check
// (the quiescence search has no stalemate test) and as mated in check,
// however good its evaluation.
TEST(SearchQuiescence, StalemateIsTheStandPatAndMateIgnoresTheEvaluation) {
  const struct {
    const char* Name;
    const char* Fen;
    bool StandPat;
  } cases[] = {
      {"stalemated", kStalemated, true},
      {"mated and ahead", "R5k1/5ppp/8/8/8/ppppp3/8/6K1 b - - 0 1", false},
  };
  for (const auto& c : cases)
    for (const int dist : {0, 3}) {
      SetUpSearch(c.Fen);
      PlaceAtRecord(dist);
      gRootPlyIx = 0;
      ASSERT_TRUE(ReferenceLegalMoves().empty()) << c.Name;
      const int eval = Evaluate(-SCORE_MATE + dist, SCORE_MATE - dist - 1);
      if (c.StandPat) {
        ASSERT_NE(eval, 0);
        EXPECT_EQ(QuiescenceSearch(0, -SCORE_INF, SCORE_INF, nullptr), eval) << c.Name;
        // Within a window the stand pat is kept to it.
        EXPECT_EQ(QuiescenceSearch(0, eval + 10, eval + 20, nullptr), eval + 10) << c.Name;
      } else {
        EXPECT_EQ(QuiescenceSearch(0, -SCORE_INF, eval - 1000, nullptr), -SCORE_MATE + dist)
            << c.Name;
      }
    }
}

struct tKillerCase {
  const char* Name;
  const char* Fen;
  int QDepth;
  bool MoveRaised;        // a move raised alpha above the stand pat (in check: the floor)
  const char* NewKiller;  // "" when the killers stay
};

// A quiet move that raises alpha (at these levels a quiet check, only
// generated at level 0, or a quiet evasion) becomes the first killer and
// the old first killer the second. A capture, or the stand pat alone,
// leaves them.
TEST(SearchQuiescence, QuietMovesThatRaiseAlphaBecomeKillers) {
  const tKillerCase cases[] = {
      {"quiet check at level 0", kMateInOne, 0, true, "a1a8"},
      {"no quiet checks below level 0", kMateInOne, -1, false, ""},
      {"capture", "6k1/5ppp/8/8/8/8/q7/R5K1 w - - 0 1", 0, true, ""},
      {"stand pat", "6k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1", 0, false, ""},
      {"quiet evasion", "6k1/8/8/8/8/2q5/3n4/K7 w - - 0 1", -2, true, "a1a2"},
  };
  const tMove old1 = MoveOf("h1h2", MOVE_TYPE_SIMPLE), old2 = MoveOf("h1g1", MOVE_TYPE_SIMPLE);
  for (const tKillerCase& c : cases) {
    SetUpSearch(c.Fen);
    CURRENT.Killer1 = old1;
    CURRENT.Killer2 = old2;
    const int before = CURRENT.InCheck ? -SCORE_MATE : Evaluate(-SCORE_INF, SCORE_INF);
    const int v = QuiescenceSearch(c.QDepth, -SCORE_INF, SCORE_INF, nullptr);
    if (c.MoveRaised) {
      EXPECT_GT(v, before) << c.Name;
    } else {
      EXPECT_EQ(v, before) << c.Name;
    }
    if (*c.NewKiller) {
      EXPECT_EQ(MoveText(CURRENT.Killer1), c.NewKiller) << c.Name;
      EXPECT_EQ(CURRENT.Killer2.All, old1.All) << c.Name;
    } else {
      EXPECT_EQ(CURRENT.Killer1.All, old1.All) << c.Name;
      EXPECT_EQ(CURRENT.Killer2.All, old2.All) << c.Name;
    }
  }
}

// The selective depth counts the nodes of level 0 only.
TEST(SearchQuiescence, SelectiveDepthIsRaisedAtLevelZeroOnly) {
  const struct {
    int QDepth, Before, After;
  } cases[] = {{0, 0, 3}, {-1, 0, 0}, {-2, 1, 1}, {0, 5, 5}, {0, 3, 3}};
  for (const auto& c : cases) {
    SetUpSearch(kKiwipete);
    PlaceAtRecord(2);
    gRootPlyIx = 0;
    gSelDepth = c.Before;
    QuiescenceSearch(c.QDepth, -SCORE_INF, SCORE_INF, nullptr);
    EXPECT_GT(gQNodes, 0u);
    EXPECT_EQ(gSelDepth, c.After) << c.QDepth << " " << c.Before;
  }
}

}  // namespace
