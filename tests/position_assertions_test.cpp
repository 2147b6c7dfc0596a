/*
 * Provokes the position code's assertions one at a time and matches the reported expression. The
 * fixture sets up the start position, and each EXPECT_DEATH statement runs in a child process, so
 * the indexes it ruins there stay intact for the next one.
 */
#include <gtest/gtest.h>

#include "tests/assertions_enabled.h"

#include <string>

#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "position/piece_primitives.h"
#include "position/set_board.h"

namespace {

// The report names the expression after macro expansion; match it literally.
std::string Literally(const char* Text) {
  // Parentheses, stars and the like have a meaning in a regular expression, so each gets a
  // backslash: "(p)" becomes "\(p\)".
  std::string out;
  for (const char* c = Text; *c; c++) {
    if (strchr(".[]{}()\\*+?^$|", *c)) out += '\\';
    out += *c;
  }
  return out;
}

class PositionAssertionsDeathTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_ASSERTIONS();
    // This style runs the test binary afresh for the child, which goes through SetUp again before
    // it reaches the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(SetBoard(START_FEN));
  }
};

TEST_F(PositionAssertionsDeathTest, StacksAndRecordsAreBounded) {
  EXPECT_DEATH(
      {
        gAttackStackIx = MAX_ATTACK_STACK;
        AttackersToggle(gAttackers[WHITE][0], 1);
      },
      Literally("(gAttackStackIx >= 0) && (gAttackStackIx < (5000))"));
  // Unwinding may only lower the index, so one above the top must be refused.
  EXPECT_DEATH(AttackStackUnwind(gAttackStackIx + 1), Literally("Ix <= gAttackStackIx"));
  EXPECT_DEATH(
      {
        gIndexStackIx = MAX_INDEX_STACK;
        CapturePiece(0x10, WHITE_PAWN, WHITE);
      },
      Literally("(gIndexStackIx >= 0) && (gIndexStackIx < (2000))"));
  // Nothing has been captured since SetUp, so there is no entry to take back.
  EXPECT_DEATH(CapturePieceUndo(0x10, WHITE_PAWN, WHITE), Literally("gIndexStackIx > 0"));
  // From 999 the step leads to 1000, one past the last valid ply.
  EXPECT_DEATH(
      {
        gPlyIx = MAX_PLY - 1;
        IncPly();
      },
      Literally("(gPlyIx >= 0) && (gPlyIx < 1000)"));
  EXPECT_DEATH(
      {
        gPlyIx = MAX_PLY - 1;
        gBoardState[gPlyIx].AttacksValid = 1;
        tMove m = MakeMove(0x06, 0x25, MOVE_TYPE_SIMPLE);
        DoMove(m);
      },
      Literally("(gPlyIx >= 0) && (gPlyIx + 1 < 1000)"));
}

TEST_F(PositionAssertionsDeathTest, InternalContracts) {
  // The e2 pawn is sent as a piece move, and below the g1 knight as a pawn move: the type must fit
  // the piece.
  EXPECT_DEATH(
      {
        tMove m = MakeMove(0x14, 0x24, MOVE_TYPE_SIMPLE);
        DoMove(m);
      },
      Literally("!(((p) & (MASK_ONLINE_P | (MASK_ONLINE_P >> 1))) != 0)"));
  EXPECT_DEATH(
      {
        tMove m = MakeMove(0x06, 0x25, MOVE_TYPE_SIMPLE_PAWN);
        DoMove(m);
      },
      Literally("(((p) & (MASK_ONLINE_P | (MASK_ONLINE_P >> 1))) != 0)"));
  EXPECT_DEATH(
      {
        tMove m = MakeMove(0x06, 0x25, MOVE_TYPE_CAPT);
        DoMove(m);
      },
      Literally("!((c) == EMPTY)"));
  EXPECT_DEATH(
      {
        tMove m = MakeMove(0x06, 0x25, 10);
        DoMove(m);
      },
      Literally("false"));
  EXPECT_DEATH(CapturePieceAndMove(0x06, 0x25, BLACK_PAWN),
               Literally("(((gBoardX + (2 * 16 + 1))[to]) & PIECE_MASK)"));
  EXPECT_DEATH(MovePiece(0x25, 0x35, EMPTY), Literally("((p) & PIECE_MASK)"));
  EXPECT_DEATH(RemovePieceUndo(0x01, WHITE_KNIGHT, WHITE),  // b1 is not the last knight
               Literally("ix2 == ix"));
  EXPECT_DEATH(SetPiece(0, 3, 'x'), Literally("0"));
  EXPECT_DEATH(AttackersToggleAttacksBy(0x35, 7, WHITE), Literally("0"));
}

}  // namespace
