/*
 * Checks that removing pieces keeps the board, the slot lists and the index stack in step and that
 * undo restores them exactly, then checks the predicates on cell codes. The removal tests snapshot
 * the position, call CapturePiece, and expect CapturePieceUndo to bring back a position with no
 * difference from the snapshot. Several undos must run in the reverse of the order of removal. The
 * predicate test changes gColor and puts it back.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "position/board.h"
#include "position/piece_primitives.h"
#include "position/set_board.h"
#include "tests/position_checks.h"
#include "tests/random_positions.h"

namespace {

TEST(PieceLists, RemovalFillsTheHoleWithTheLastAndUndoRestoresTheOrder) {
  const int b1 = 1, g1 = 6;
  struct Case {
    int Removed, Left;
  };
  // The two knights share slots 16 and 17, so one case empties the last slot and the other leaves
  // a hole in slot 16 that the remaining knight must fill.
  for (const Case c : {Case{g1, b1}, Case{b1, g1}}) {
    ASSERT_TRUE(SetBoard("4k3/8/8/8/8/8/8/1N2K1N1 w - - 0 1"));
    const tPositionSnapshot before = TakeSnapshot();
    CapturePiece(c.Removed, WHITE_KNIGHT, WHITE);
    EXPECT_EQ(gSquare[16][WHITE], c.Left);
    EXPECT_EQ(gSquare[17][WHITE], -1);
    EXPECT_EQ(gIndex[c.Left], 16);
    EXPECT_EQ(gNrPieces[N][WHITE], 1);
    EXPECT_EQ(gBoard[c.Removed], EMPTY);
    CapturePieceUndo(c.Removed, WHITE_KNIGHT, WHITE);
    EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "");
  }
}

// Any removals, undone in reverse order, give back every slot and index.
TEST(PieceLists, RemovalsUndoneInReverseRestoreTheLists) {
  std::mt19937 random(7);
  tRandomGames games;
  games.GamesPerFen = 2;
  ForEachRandomPosition(games, [&] {
    const tPositionSnapshot before = TakeSnapshot();
    std::vector<std::pair<int, int>> removed;  // square, code
    const int n = 1 + random() % 8;
    for (int k = 0; k < n; k++) {
      const int s = random() % 120;
      // A square drawn twice is empty the second time and is skipped, so fewer than n pieces may
      // go. Kings stay on the board.
      if (!IsOnBoard(s) || !IS_PIECE(gBoard[s]) || (gBoard[s] & 7) == K) continue;
      // The code is stored first because CapturePiece empties the cell and the undo needs to be
      // told what stood there.
      removed.push_back({s, gBoard[s]});
      CapturePiece(s, gBoard[s], ColorOf(gBoard[s]));
    }
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
      CapturePieceUndo(it->first, it->second, ColorOf(it->second));
    ASSERT_EQ(SnapshotDifference(before, TakeSnapshot()), "");
  });
}

TEST(PieceCodes, TestsOnCellContents) {
  struct Case {
    int Cell;
    bool Piece, Pawn, White, Black, Rook;
  };
  const Case cases[] = {
      {EMPTY, false, false, false, false, false},
      {EDGE, false, false, false, false, false},
      {WHITE_PAWN, true, true, true, false, false},
      {BLACK_PAWN, true, true, false, true, false},
      {WHITE_KNIGHT, true, false, true, false, false},
      {BLACK_BISHOP, true, false, false, true, false},
      {WHITE_ROOK_LONG, true, false, true, false, true},
      {WHITE_ROOK_SHORT, true, false, true, false, true},
      {WHITE_ROOK, true, false, true, false, true},
      {BLACK_ROOK_LONG, true, false, false, true, true},
      {BLACK_ROOK_SHORT, true, false, false, true, true},
      {BLACK_ROOK, true, false, false, true, true},
      {WHITE_QUEEN, true, false, true, false, false},
      {BLACK_QUEEN, true, false, false, true, false},
      {WHITE_KING, true, false, true, false, false},
      {BLACK_KING, true, false, false, true, false},
  };
  // IsOwnPiece and IsEnemyPiece depend on gColor, so each cell is tried with both sides to move,
  // and EMPTY and EDGE must be neither own nor enemy for either.
  const int saved = gColor;
  for (const Case& c : cases) {
    EXPECT_EQ(IS_PIECE(c.Cell) != 0, c.Piece) << std::hex << c.Cell;
    EXPECT_EQ(IS_PAWN(c.Cell), c.Pawn) << std::hex << c.Cell;
    EXPECT_EQ(IsRook(c.Cell, WHITE), c.Rook && c.White) << std::hex << c.Cell;
    EXPECT_EQ(IsRook(c.Cell, BLACK), c.Rook && c.Black) << std::hex << c.Cell;
    gColor = WHITE;
    EXPECT_EQ(IsOwnPiece(c.Cell), c.White) << std::hex << c.Cell;
    EXPECT_EQ(IsEnemyPiece(c.Cell), c.Black) << std::hex << c.Cell;
    gColor = BLACK;
    EXPECT_EQ(IsOwnPiece(c.Cell), c.Black) << std::hex << c.Cell;
    EXPECT_EQ(IsEnemyPiece(c.Cell), c.White) << std::hex << c.Cell;
    if (c.Piece) {
      EXPECT_EQ(ColorOf(c.Cell), c.Black ? BLACK : WHITE) << std::hex << c.Cell;
    }
  }
  gColor = saved;
}

}  // namespace
