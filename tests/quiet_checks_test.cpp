// The quiet checking moves, generated straight onto the move stack.
#include "movegen/quiet_checks.h"

#include <gtest/gtest.h>

#include <vector>

#include "movegen/move_gen.h"
#include "position/board_state.h"
#include "position/set_board.h"
#include "tests/picker_helpers.h"
#include "tests/play_move.h"

namespace {

// Returns the moves in the order they were generated. The generator appends at gMoveIx, so that is
// first set to the start of the current ply; the moves are copied out before it is set back.
std::string QuietChecks(const char* Fen) {
  EXPECT_TRUE(SetBoard(Fen)) << Fen;
  gMoveIx = CURRENT.StartIx;
  GenerateNonCaptureCheckMoves();
  const std::vector<tMove> moves(gMoveStack + CURRENT.StartIx, gMoveStack + gMoveIx);
  gMoveIx = CURRENT.StartIx;
  return MovesText(moves);
}

// The texts are compared whole, so a changed generation order fails as well as a missing or
// doubled move. In the a2 bishop case, the diagonals through a2 and h3 meet on the board only at
// e6, which leaves a2e6 as the single check.
TEST(QuietChecks, Cases) {
  const struct {
    const char* what;
    const char* fen;
    const char* moves;
  } cases[] = {
      {"a knight in front of a rook: every jump once, direct checks included",
       "4k3/8/8/8/4N3/8/8/K3R3 w - - 0 1", "e4c5 e4d6 e4f6 e4g5 e4g3 e4f2 e4d2 e4c3"},
      {"a pawn in front of a rook on its file gives nothing", "4k3/8/8/8/8/8/4P3/K3R3 w - - 0 1",
       ""},
      {"a pawn in front of a bishop pushes once and twice", "8/8/6k1/8/8/8/2P5/KB6 w - - 0 1",
       "c2c3 c2c4"},
      {"no push onto the last rank", "8/R5Pk/8/8/8/8/8/K7 w - - 0 1", ""},
      {"the same push a rank lower", "8/8/R5Pk/8/8/8/8/K7 w - - 0 1", "g6g7"},
      {"a bishop on the other colour has no checking square", "4k3/8/8/8/8/8/8/K1B5 w - - 0 1", ""},
      {"a bishop whose other crossing is off the board", "8/8/8/8/8/7k/B7/K7 w - - 0 1", "a2e6"},
      {"a queen checks from each square of a line and slides on", "5k2/8/8/8/Q7/8/8/7K w - - 0 1",
       "a4a8 a4e8 a4b4 a4f4 a4a3"},
      {"our king steps off the line, never next to theirs", "8/8/4k3/8/4K3/8/8/4R3 w - - 0 1",
       "e4d4 e4f4 e4f3 e4d3"},
      {"pawn checks, single and double pushes", "8/8/8/8/4k3/8/3P1P2/K7 w - - 0 1", "d2d3 f2f3"},
      {"a double push that checks", "8/8/8/4k3/8/8/3P1P2/K7 w - - 0 1", "d2d4 f2f4"},
      {"Black's pawns check downwards", "k7/3p1p2/8/4K3/8/8/8/8 b - - 0 1", "d7d6 f7f6"},
      {"rook checks from the crossings of rank and file", "4k3/8/8/8/8/8/8/K6R w - - 0 1",
       "h1e1 h1h8"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuietChecks(c.fen), c.moves) << c.what;
}

// A square counts as marked when its entry equals the current stamp, so old marks lapse without
// clearing. The call steps the stamp past its 32-bit maximum and it restarts at 1; without a clear
// at that point, the stale 1 in entry 0 would pass for a fresh mark.
TEST(QuietChecks, StampWrapClearsTheMarks) {
  gCheckMark[0] = 1;  // a mark of an old call that must not survive
  gCheckMarkStamp = 0xFFFFFFFF;
  EXPECT_EQ(QuietChecks("4k3/8/8/8/4N3/8/8/K3R3 w - - 0 1"),
            "e4c5 e4d6 e4f6 e4g5 e4g3 e4f2 e4d2 e4c3");
  EXPECT_EQ(gCheckMarkStamp, 1u);
  EXPECT_EQ(gCheckMark[SquareOf("e4")], 1);
  EXPECT_EQ(gCheckMark[0], 0);
}

}  // namespace
