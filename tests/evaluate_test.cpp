#include <gtest/gtest.h>

#include "eval/eval_caches.h"
#include "eval/evaluate.h"
#include "eval/material.h"
#include "eval/mobility.h"
#include "eval/pawn_structure.h"
#include "position/board_state.h"
#include "position/set_board.h"
#include "search/score.h"

namespace {

const char StartBlackToMove[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1";

struct tWindowCase {
  int Alpha, Beta;
  int Result;
};

// The start position scores 5 (the tempo) with king safety and mobility 0.
const tWindowCase StartWindows[] = {
    {-SCORE_INF, SCORE_INF, 5},
    {1000, 1001, 245},    // first cut-off, failing low: 5 + 240
    {-1001, -1000, -235}, // first cut-off, failing high: 5 - 240
    {244, 245, 55},       // 5 + 239 is not below 244: king safety, then the second cut-off
    {245, 246, 245},
    {54, 55, 5},          // 5 + 49 is not below 54: mobility is added
    {55, 56, 55},         // second cut-off: 5 + 50
    {-45, -44, 5},        // 5 - 49 is not above -44
    {-46, -45, -45},      // second cut-off, failing high: 5 - 50
    {-235, -234, -45},
    {-236, -235, -235},
};

TEST(Evaluate, StartPositionWithEitherSideToMove) {
  for (const char* Fen : {START_FEN, StartBlackToMove}) {
    SCOPED_TRACE(Fen);
    ASSERT_TRUE(SetBoard(Fen));
    for (const tWindowCase& w : StartWindows) {
      SCOPED_TRACE(testing::Message() << "window " << w.Alpha << ", " << w.Beta);
      EXPECT_EQ(Evaluate(w.Alpha, w.Beta), w.Result);
    }
  }
}

// Mobility beyond its bound is cut back to it, so that the second lazy
// cut-off stays a true bound: with mobility +55 the full score is the
// lazy bound itself.
TEST(Evaluate, MobilityBeyondItsBoundCountsAsTheBound) {
  ASSERT_TRUE(SetBoard("rnbqkbnr/pppppppp/8/4N3/2BR4/8/8/4K2R w Kkq - 0 1"));
  ASSERT_GT(Mobility(), MOBILITY_BOUND);
  const int Full = Evaluate(-SCORE_INF, SCORE_INF);
  for (int Alpha = Full - 300; Alpha <= Full + 300; Alpha++) {
    const int r = Evaluate(Alpha, Alpha + 1);
    if (r <= Alpha) {
      EXPECT_LE(Full, r) << "window " << Alpha;
    } else {
      EXPECT_GE(Full, r) << "window " << Alpha;
    }
  }
  // Failing low at the second cut-off returns the score before mobility + 50.
  EXPECT_EQ(Evaluate(Full + 100, Full + 101), Full);
}

// The second position has the same material and the same pawns as the first
// on other squares: both terms must come from the entries the first wrote.
TEST(EvalCaches, PositionsWithTheSameMaterialAndPawnsShareEntries) {
  ASSERT_TRUE(SetBoard("4k3/pp6/8/8/3P4/8/PP6/R3K3 w - - 0 1"));
  Evaluate(-SCORE_INF, SCORE_INF);
  tMatHashEntry& Mat = gMatHash[CURRENT.MatSignature & (MAT_HASH_SIZE - 1)];
  tPawnHashEntry& Pawns = gPawnHash[CURRENT.PawnSignature & (PAWN_HASH_SIZE - 1)];
  ASSERT_EQ(Mat.Key, CURRENT.MatSignature);
  ASSERT_EQ(Pawns.Key, CURRENT.PawnSignature);
  const tMatHashEntry SavedMat = Mat;
  const tPawnHashEntry SavedPawns = Pawns;

  ASSERT_TRUE(SetBoard("3k4/pp6/8/8/3P4/8/PP6/5RK1 w - - 0 1"));
  const int Before = Evaluate(-SCORE_INF, SCORE_INF);
  Mat.Score += 1000;
  EXPECT_EQ(Evaluate(-SCORE_INF, SCORE_INF), Before + 1000);
  Pawns.Opening += 1000;
  Pawns.Endgame -= 1000;
  int Opening, Endgame;
  PawnEval(CURRENT.PawnSignature, Opening, Endgame);
  EXPECT_EQ(Opening, SavedPawns.Opening + 1000);
  EXPECT_EQ(Endgame, SavedPawns.Endgame - 1000);
  Mat = SavedMat;
  Pawns = SavedPawns;
}

TEST(EvalCaches, ClearingLeavesNoEntryThatAnySignatureCouldHit) {
  ClearEvalCaches();
  EXPECT_EQ(gMatHash[0].Key, 1u);
  EXPECT_EQ(gPawnHash[0].Key, 1u);
  for (int i = 1; i < MAT_HASH_SIZE; i++) ASSERT_EQ(gMatHash[i].Key, 0u) << i;
  for (int i = 1; i < PAWN_HASH_SIZE; i++) ASSERT_EQ(gPawnHash[i].Key, 0u) << i;
  for (const tMatHashEntry& e : gMatHash) ASSERT_TRUE(e.Score == 0 && e.Phase == 0);
  for (const tPawnHashEntry& e : gPawnHash) ASSERT_TRUE(e.Opening == 0 && e.Endgame == 0);
}

}  // namespace
