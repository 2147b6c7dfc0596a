#include <gtest/gtest.h>

#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "position/set_board.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"

namespace {

// AttackersCompute against the bit table itself, in positions from random games.
TEST(AttackTable, ComputeMatchesTheBitTable) {
  tRandomGames games;
  games.GamesPerFen = 3;
  int squares = 0;
  ForEachRandomPosition(games, [&] {
    for (int s = 0; s < 128; s++) {
      if (!IsOnBoard(s) || !IS_PIECE(gBoard[s])) continue;
      tAttacks white = 0, black = 0;
      AttackersCompute(s, white, black);
      ASSERT_EQ(white, ReferenceAttackers(s, WHITE)) << CurrentFen() << " " << SquareText(s);
      ASSERT_EQ(black, ReferenceAttackers(s, BLACK)) << CurrentFen() << " " << SquareText(s);
      squares++;
    }
  });
  EXPECT_GT(squares, 10000);
}

// After the update every occupied square's words equal the computation from
// scratch; the undo gives back every word, stale ones included, and the top.
TEST(AttackTable, UpdateIsExactAndUndoRestoresEveryWord) {
  struct Case {
    const char* Fen;
    const char* Move;
  };
  const Case cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8"},
      {"8/8/8/R2pP2k/8/8/8/K7 w - d6 0 1", "e5d6"},       // the rank opens
      {"3q3k/8/8/3pP3/8/8/8/K2R4 w - d6 0 1", "e5d6"},    // a file line moves on
      {"6k1/8/8/3pP3/8/8/Q7/4K3 w - d6 0 1", "e5d6"},     // a diagonal opens
      {"k7/8/8/8/3Pp3/8/8/4R1K1 b - d3 0 1", "e4d3"},
      {"r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8"},        // the victim attacked the mover
      {"4k3/8/8/3b4/8/8/Q7/4K3 w - - 0 1", "a2d5"},
      {"3k4/8/3p4/8/8/3Q4/8/3RK3 w - - 0 1", "d3d6"},     // a rook behind the capturer
      {"r5k1/1P1P4/8/8/8/8/8/R3K3 w - - 0 1", "b7b8q"},
      {"r5k1/1P1P4/8/8/8/8/8/R3K3 w - - 0 1", "b7b8r"},
      {"r5k1/1P1P4/8/8/8/8/8/R3K3 w - - 0 1", "b7b8b"},
      {"r5k1/1P1P4/8/8/8/8/8/R3K3 w - - 0 1", "b7b8n"},
      {"r5k1/1P1P4/8/8/8/8/8/R3K3 w - - 0 1", "b7a8q"},
      {"r5k1/1P1P4/8/8/8/8/8/R3K3 w - - 0 1", "b7a8r"},
      {"r5k1/1P1P4/8/8/8/8/8/R3K3 w - - 0 1", "b7a8b"},
      {"r5k1/1P1P4/8/8/8/8/8/R3K3 w - - 0 1", "b7a8n"},
      {"4k3/8/8/8/8/8/1p6/R1N1K3 b - - 0 1", "b2a1q"},
      {"4k3/8/8/8/8/8/1p6/R1N1K3 b - - 0 1", "b2c1n"},
      {"4k3/8/8/8/8/8/1p6/R1N1K3 b - - 0 1", "b2b1r"},
      {START_FEN, "g1f3"},
      {START_FEN, "e2e4"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetBoard(c.Fen)) << c.Fen;
    const tPositionSnapshot before = TakeSnapshot();
    ASSERT_TRUE(PlayText(c.Move)) << c.Fen << " " << c.Move;
    BringAttacksUpToDate();
    EXPECT_EQ(IncrementalStateErrors(), "") << c.Fen << " " << c.Move;
    UndoNextMove();
    EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "") << c.Fen << " " << c.Move;
  }
}

// Queen in front of a rook on one file: only the nearer has a bit until it leaves.
TEST(AttackTable, NoXRaysAndOneBitPerLine) {
  const int d6 = 0x53, d7 = 0x63;
  ASSERT_TRUE(SetBoard("3k4/8/3p4/8/8/3Q4/8/3RK3 w - - 0 1"));
  EXPECT_EQ(gAttackers[WHITE][d6], 1u << 26);  // the queen below, direction -16
  ASSERT_TRUE(PlayText("d3h3"));
  BringAttacksUpToDate();
  EXPECT_EQ(gAttackers[WHITE][d6], 1u << 19);  // now the rook
  ASSERT_TRUE(SetBoard("3k4/3p4/8/8/8/8/8/3RK3 w - - 0 1"));
  EXPECT_EQ(gAttackers[WHITE][d7], 1u << 19);
  ASSERT_TRUE(PlayText("d1d4"));
  BringAttacksUpToDate();
  EXPECT_EQ(gAttackers[WHITE][d7], 1u << 19);
  EXPECT_EQ(IncrementalStateErrors(), "");
}

// Pieces placed before their king still get its bit when it arrives.
TEST(AttackTable, SetUpAddsTheKingAfterThePiecesItGuards) {
  for (const char* fen : {"k7/8/8/8/8/8/1P6/K7 w - - 0 1", "8/8/8/8/8/8/1pk5/K7 w - - 0 1",
                          "kq6/8/8/8/8/8/8/7K b - - 0 1"}) {
    ASSERT_TRUE(SetBoard(fen));
    EXPECT_EQ(IncrementalStateErrors(), "") << fen;
  }
}

TEST(AttackTable, DecPlyWithoutAnUpdateTouchesNoWord) {
  ASSERT_TRUE(SetBoard(START_FEN));
  const tPositionSnapshot before = TakeSnapshot();
  ASSERT_TRUE(PlayText("e2e4"));
  ASSERT_EQ(CURRENT.AttacksValid, 0);
  UndoNextMove();
  EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "");
}

}  // namespace
