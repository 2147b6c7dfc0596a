/*
 * Checks that TryMove plays a move only when it is legal and otherwise leaves no trace. Snapshots
 * taken before and after a refused move must be equal, and IncrementalStateErrors must report
 * nothing. Fixed positions cover moves that do not fit the board, moves that expose the king and
 * one accepted move. Random games then compare TryMove with the reference move lists, and a death
 * test covers its signature assertion.
 */
#include "position/try_move.h"

#include <gtest/gtest.h>

#include "tests/assertions_enabled.h"

#include <algorithm>

#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "position/set_board.h"
#include "tests/picker_helpers.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"

namespace {

TEST(TryMove, RefusesWhatDoesNotFitWithoutMakingIt) {
  const struct {
    const char* fen;
    tMove move;
  } cases[] = {
      {START_FEN, MoveOf("e1e2", MOVE_TYPE_SIMPLE)},       // onto our own pawn
      {START_FEN, MoveOf("e2e3", MOVE_TYPE_SIMPLE)},       // a pawn push as a piece move
      {START_FEN, MoveOf("e7e6", MOVE_TYPE_SIMPLE_PAWN)},  // the side not to move
      {"4k3/8/8/3PpP2/8/8/8/4K3 w - - 0 1", MoveOf("d5e6", MOVE_TYPE_EN_PASSANT)},  // no e.p. right
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SetBoard(c.fen));
    const tMove marker = MoveOf("a1h8", MOVE_TYPE_SIMPLE);
    // A recognisable value in CurrentMove shows that a refused move is not even recorded there.
    CURRENT.CurrentMove = marker;
    const tPositionSnapshot before = TakeSnapshot();
    EXPECT_FALSE(TryMove(c.move)) << MoveText(c.move);
    EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "") << MoveText(c.move);
    EXPECT_EQ(CURRENT.CurrentMove.All, marker.All) << MoveText(c.move);
  }
}

// These moves fit the board, so only the safety of the king rules them out. In the en passant case
// both b5 and c5 become empty, which opens the fifth rank from the rook on h5 to the king on a5.
TEST(TryMove, RefusesAMoveThatLeavesTheKingAttacked) {
  const struct {
    const char* fen;
    tMove move;
  } cases[] = {
      {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", MoveOf("e2d3", MOVE_TYPE_SIMPLE)},  // pinned bishop
      {"8/8/8/3k4/8/3K4/8/8 w - - 0 1", MoveOf("d3d4", MOVE_TYPE_SIMPLE)},      // next to the king
      {"4k3/3r4/8/8/8/8/8/4K3 w - - 0 1", MoveOf("e1d1", MOVE_TYPE_SIMPLE)},    // attacked square
      {"8/8/8/KPp4r/8/8/8/4k3 w - c6 0 1", MoveOf("b5c6", MOVE_TYPE_EN_PASSANT)},  // opens the rank
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SetBoard(c.fen));
    const tPositionSnapshot before = TakeSnapshot();
    EXPECT_FALSE(TryMove(c.move)) << MoveText(c.move);
    EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "") << MoveText(c.move);
    EXPECT_EQ(IncrementalStateErrors(), "");
  }
}

TEST(TryMove, AcceptedMoveEntersTheNextPly) {
  ASSERT_TRUE(SetBoard("rnbqkbnr/ppp1pppp/8/8/3p4/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
  ASSERT_TRUE(TryMove(MoveOf("e2e4", MOVE_TYPE_DOUBLE_PAWN)));
  EXPECT_EQ(gPlyIx, 1);
  EXPECT_EQ(gColor, BLACK);
  // 0xF0 stands for all four castling rights, which the pawn move keeps; the low four bits hold
  // the en passant right after e2e4.
  EXPECT_EQ(CURRENT.CastleEp, 0xFC);
  EXPECT_EQ(CURRENT.StartIx, gMoveIx);
  EXPECT_EQ(CURRENT.NrMoves, 0);
  EXPECT_EQ(IncrementalStateErrors(), "");
}

// Every pseudo-legal move: a legal one is played and taken back without a
// trace, an illegal one is refused without one.
TEST(TryMove, PlaysExactlyTheLegalMovesOverRandomGames) {
  tRandomGames games;
  games.GamesPerFen = 3;
  ForEachRandomPosition(games, [] {
    BringAttacksUpToDate();
    const std::vector<tMove> legal = ReferenceLegalMoves();
    for (tMove m : ReferencePseudoMoves()) {
      const tPositionSnapshot before = TakeSnapshot();
      // Moves are compared by their whole packed value, so the move type must match as well as the
      // squares.
      const bool is_legal =
          std::any_of(legal.begin(), legal.end(), [m](tMove l) { return l.All == m.All; });
      const int ply = gPlyIx;
      // A failed ASSERT returns from this lambda only, not from the test around it.
      ASSERT_EQ(TryMove(m), is_legal) << MoveText(m) << " in " << CurrentFen();
      if (is_legal) {
        ASSERT_EQ(gPlyIx, ply + 1);
        ASSERT_EQ(IncrementalStateErrors(), "") << MoveText(m) << " in " << CurrentFen();
        // Without this the remaining pseudo-legal moves, listed for the old position, would be
        // tried in the new one.
        UndoNextMove();
      }
      ASSERT_EQ(SnapshotDifference(before, TakeSnapshot()), "") << MoveText(m);
    }
  });
}

// The current record's signature is checked on every call, valid move or not.
TEST(TryMoveDeathTest, ChecksTheSignatureFirst) {
  SKIP_WITHOUT_ASSERTIONS();
  // The threadsafe style starts the test program again for the child process, which runs this test
  // from its beginning.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_TRUE(SetBoard(START_FEN));
  // The changed signature stays in the child process. The move itself would be refused as a pawn
  // push of the wrong type, so the assertion must come before that test. The pattern shows CURRENT
  // as the macro expands it.
  EXPECT_DEATH(
      {
        CURRENT.Signature ^= 1;
        TryMove(MoveOf("e2e3", MOVE_TYPE_SIMPLE));
      },
      "\\(gBoardState\\[gPlyIx\\]\\)\\.Signature == GetSignature\\(gPlyIx\\)");
}

}  // namespace
