/*
 * Corrupts values the position keeps incrementally and expects Evaluate to die on the matching
 * assertion. EXPECT_DEATH runs its block in a child process, so a corruption is lost with the
 * child and the next block again starts from the position SetUp placed.
 */
#include <gtest/gtest.h>

#include "tests/assertions_enabled.h"

#include "eval/evaluate.h"
#include "position/board_state.h"
#include "position/set_board.h"
#include "search/score.h"

namespace {

class EvaluationAssertionsDeathTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_ASSERTIONS();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(SetBoard("r3k3/ppp5/8/8/8/8/5PPP/4K2R w - - 0 1"));
  }
};

// Each kept value is compared with its recomputation, material first, then
// the piece-square sums, then the pawns.
TEST_F(EvaluationAssertionsDeathTest, KeptValuesAreCheckedInOrder) {
  // Two values are off by one here, yet the expected message names the material key, so the test
  // passes only if that comparison runs first.
  EXPECT_DEATH(
      {
        CURRENT.MatSignature += 1;
        CURRENT.OpeningScore += 1;
        Evaluate(-SCORE_INF, SCORE_INF);
      },
      "Key32 == GetMatSignature\\(\\)");
  EXPECT_DEATH(
      {
        CURRENT.OpeningScore += 1;
        CURRENT.EndgameScore += 1;
        CURRENT.PawnSignature ^= 1;
        Evaluate(-SCORE_INF, SCORE_INF);
      },
      "OpeningScore == \\(gBoardState\\[gPlyIx\\]\\)\\.OpeningScore");
  EXPECT_DEATH(
      {
        CURRENT.EndgameScore += 1;
        CURRENT.PawnSignature ^= 1;
        Evaluate(-SCORE_INF, SCORE_INF);
      },
      "EndgameScore == \\(gBoardState\\[gPlyIx\\]\\)\\.EndgameScore");
  EXPECT_DEATH(
      {
        CURRENT.PawnSignature ^= 1;
        Evaluate(-SCORE_INF, SCORE_INF);
      },
      "Key64 == GetPawnSignature\\(\\)");
}

}  // namespace
