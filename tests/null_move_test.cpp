#include <gtest/gtest.h>

#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/keys.h"
#include "position/make_move.h"
#include "position/null_move.h"
#include "position/set_board.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"

namespace {

// At every position not in check: the child passes every from-scratch
// check, a move from it is exact, and the way back restores everything.
TEST(NullMove, ChildIsExactAndUndoRestoresEverything) {
  tRandomGames games;
  games.GamesPerFen = 4;
  int made = 0;
  ForEachRandomPosition(games, [&] {
    if (CURRENT.InCheck) return;
    BringAttacksUpToDate();
    const tPositionSnapshot before = TakeSnapshot();
    const tBoardState parent = CURRENT;
    DoNullMove();
    EXPECT_EQ(CURRENT.CastleEp, parent.CastleEp & CASTLE_MASK);
    EXPECT_EQ(CURRENT.Rule50, 0);
    EXPECT_EQ(CURRENT.AttackStackIx, gAttackStackIx);
    ASSERT_EQ(IncrementalStateErrors(), "");
    const std::vector<tMove> moves = ReferenceLegalMoves();
    if (!moves.empty()) {
      PlayMove(moves[made % moves.size()]);
      BringAttacksUpToDate();
      ASSERT_EQ(IncrementalStateErrors(), "");
      UndoNextMove();
    }
    UndoNullMove();
    EXPECT_EQ(gBoardState[gPlyIx].CurrentMove.All, 0u);
    EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "");
    made++;
  });
  EXPECT_GT(made, 1000);
}

TEST(NullMove, DropsTheEnPassantRightAndKeepsCastling) {
  ASSERT_TRUE(SetBoard("r3k2r/8/8/8/3pP3/8/8/R3K2R b KQkq e3 17 1"));
  ASSERT_EQ(CURRENT.CastleEp, 0xF0 | EP_VALID | 4);
  const u64 signature = CURRENT.Signature;
  const int stack = gAttackStackIx;
  DoNullMove();
  EXPECT_EQ(gColor, WHITE);
  EXPECT_EQ(gPlyIx, 1);
  EXPECT_EQ(CURRENT.CastleEp, 0xF0);
  EXPECT_EQ(CURRENT.Rule50, 0);
  EXPECT_EQ(CURRENT.Signature, signature ^ gColorKey ^ gCastleEpKey[EP_VALID | 4]);
  EXPECT_EQ(gAttackStackIx, stack);  // nothing pushed
  UndoNullMove();
  EXPECT_EQ(gColor, BLACK);
  EXPECT_EQ(CURRENT.CastleEp, 0xF0 | EP_VALID | 4);
  EXPECT_EQ(CURRENT.Signature, signature);
  EXPECT_EQ(CURRENT.CurrentMove.All, 0u);
}

// A null move at a ply whose words were not yet valid brings them up to
// date; they stay the parent's after the way back.
TEST(NullMove, UpdatesTheParentsWordsForGood) {
  ASSERT_TRUE(SetBoard(START_FEN));
  ASSERT_TRUE(PlayText("e2e4"));
  ASSERT_EQ(CURRENT.AttacksValid, 0);
  const int before = gAttackStackIx;
  DoNullMove();
  const int updated = gAttackStackIx;
  EXPECT_GT(updated, before);
  UndoNullMove();
  EXPECT_EQ(CURRENT.AttacksValid, 1);
  EXPECT_EQ(gAttackStackIx, updated);
  EXPECT_EQ(gPlyIx, 1);
  EXPECT_EQ(IncrementalStateErrors(), "");
}

}  // namespace
