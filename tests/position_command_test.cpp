/*
 * Drives PositionCommand with command lines and checks the position it leaves behind. The accepted
 * cases run one or more lines in turn and then compare the FEN, the ply and the hash age, and
 * check the incremental state. The refused cases first play a short game, then send a faulty FEN
 * and expect one line of output and no change in the engine's state. Both rely on globals that
 * carry over between commands, so each case first sets up its own starting point.
 */
#include "uci/position_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "position/board_state.h"
#include "position/set_board.h"
#include "search/hash_table.h"
#include "tests/case_name.h"
#include "tests/position_checks.h"
#include "tests/position_text.h"
#include "uci/print.h"

namespace {

struct tPositionCase {
  const char* Name;
  std::vector<const char*> Lines;  // what follows "position", one command each
  const char* Fen;                 // the position reached
  int Plies;                       // records entered above the set-up
};

// The dash for the e.p. square stands although a pawn has just moved two squares: no enemy pawn
// stands beside it to capture. The last number is 1 because CurrentFen writes no other.
const char* const kAfterE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1";
const char* const kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";

// The half-move clock in the expected FENs counts on through quiet moves and restarts at pawn
// moves and captures. In the castling case g7g6 sets it to 0 and the four moves after it bring it
// to 4, while the ply count goes up to 8.
const tPositionCase kCases[] = {
    {"two moves after startpos", {"startpos moves e2e4 e7e5"}, kAfterE4E5, 2},
    {"an unknown move ends the list", {"startpos moves e2e4 xx e7e5"}, kAfterE4, 1},
    {"a move of a fen", {"fen 8/8/8/8/8/8/8/K6k w - - 0 1 moves a1a2"},
     "8/8/8/8/8/8/K7/7k b - - 1 1", 1},
    {"moves alone go on from the last position", {"startpos moves e2e4", "moves e7e5"},
     kAfterE4E5, 2},
    {"moves alone after startpos alone", {"startpos", "moves e2e4"}, kAfterE4, 1},
    {"a promotion with its letter", {"fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8q e8d7"},
     "Q7/3k4/8/8/8/8/8/4K3 w - - 1 1", 2},
    {"a promotion without its letter plays nothing",
     {"fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8 e8d7"}, "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", 0},
    {"an under-promotion", {"fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8n"},
     "N3k3/8/8/8/8/8/8/4K3 b - - 0 1", 1},
    {"a token that goes on past the move", {"startpos moves e2e4x e7e5!"}, kAfterE4E5, 2},
    {"another word after position does nothing", {"startpos moves e2e4", "foo moves e7e5"},
     kAfterE4, 1},
    {"blanks and tabs between the words", {"  startpos \t moves  e2e4\t e7e5  "}, kAfterE4E5, 2},
    {"fen tokens after the clock are skipped",
     {"fen 8/8/8/8/8/8/8/K6k w - - 0 1 extra words moves a1a2"}, "8/8/8/8/8/8/K7/7k b - - 1 1", 1},
    {"castling both ways",
     {"startpos moves g1f3 g8f6 g2g3 g7g6 f1g2 f8g7 e1g1 e8g8"},
     "rnbq1rk1/ppppppbp/5np1/8/8/5NP1/PPPPPPBP/RNBQ1RK1 w - - 4 1", 8},
    {"en passant", {"startpos moves e2e4 d7d5 e4e5 f7f5 e5f6"},
     "rnbqkbnr/ppp1p1pp/5P2/3p4/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", 5},
    {"an empty list", {"startpos moves"}, START_FEN, 0},
    {"startpos alone starts a new game", {"startpos moves e2e4", "startpos"}, START_FEN, 0},
    {"fen alone starts a new game", {"startpos moves e2e4", "fen 8/8/8/8/8/8/8/K6k w - - 5 1"},
     "8/8/8/8/8/8/8/K6k w - - 5 1", 0},
};

class Position : public testing::TestWithParam<tPositionCase> {};

// Each move applied enters one ply and ages the table by one; a new game
// starts the age again.
TEST_P(Position, SetsUpAndPlays) {
  const tPositionCase& c = GetParam();
  ASSERT_TRUE(SetBoard(START_FEN));
  gHashAge = 0;
  // The lines run on one game: "moves e7e5" after "startpos moves e2e4" ends at ply 2 and age 2,
  // not 1.
  for (const char* line : c.Lines) PositionCommand(line);
  EXPECT_EQ(CurrentFen(), c.Fen);
  EXPECT_EQ(gPlyIx, c.Plies);
  EXPECT_EQ(gHashAge, c.Plies);
  EXPECT_EQ(IncrementalStateErrors(), "");
}

// Test names may hold only letters, digits and underscores, so the case's description goes through
// CaseName.
INSTANTIATE_TEST_SUITE_P(PositionCommand, Position, testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.Name); });

struct tRefusal {
  const char* Fen;
  const char* Reason;
  // Set for a FEN that stops early: with " moves b1c3" behind a complete placement, for example,
  // the m would be read as the side to move and the reason would differ.
  bool EndsTheLine = false;  // else a move list follows
};

// One case for each way the set-up refuses a FEN.
const tRefusal kRefusals[] = {
    {"", "the placement ends early", true},
    {"4k3/8/8/8/8/8/8/4K", "the placement ends early", true},
    {"4k3/8/8/8/8/8/8/4K3R w - - 0 1", "a rank of more than eight squares"},
    {"4k3/8/63/8/8/8/8/4K3 w - - 0 1", "a rank of more than eight squares"},
    {"4k3/8/5/8/8/8/8/4K3 w - - 0 1", "a rank of fewer than eight squares"},
    {"4k3/8/8/8/8/8/8/4K2 w - - 0 1", "a rank of fewer than eight squares"},
    {"4k3/8/8/8/8/8/4K3 w - - 0 1", "fewer than eight ranks"},
    {"4k3/8/8/8/8/8/8/8/4K3 w - - 0 1", "more than eight ranks"},
    {"4k3/8/9/8/8/8/8/4K3 w - - 0 1", "an unknown character in the placement"},
    {"4k3/8/8/8/8/8/8/4X3 w - - 0 1", "an unknown character in the placement"},
    {"4k3/8/8/8/8/8/8/4K3", "no side to move", true},
    {"4k3/8/8/8/8/8/8/4K3w - - 0 1", "no blank after the placement"},
    {"4k3/8/8/8/8/8/8/4K3 W - - 0 1", "a side to move other than w or b"},
    {"4k3/8/8/8/8/8/8/4K3  w - - 0 1", "a side to move other than w or b"},
    {"4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1", "an en-passant square on the wrong rank"},
    {"4k3/8/8/4p3/8/8/8/4K3 b - e6 0 1", "an en-passant square on the wrong rank"},
    {"4k3/8/8/8/8/8/8/P3K3 w - - 0 1", "a pawn on the first or last rank"},
    {"4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "not one king of each colour"},
    {"8/8/8/8/8/8/8/4K3 w - - 0 1", "not one king of each colour"},
    {"4k3/8/8/8/8/NNNNNNNN/NNNNNNNN/4K3 w - - 0 1", "more pieces than a side can have"},
    {"4k3/8/8/8/8/8/8/4K2r b - - 0 1", "the side not to move is in check"},
    {"4k3/8/8/8/8/2b2n2/8/r3K3 w - - 0 1", "more than two pieces give check"},
};

// The game in progress stays as it was, records and move list included,
// and the moves after the refused FEN are applied to nothing; one line says why.
TEST(PositionCommand, RefusedFenChangesNothingAndSaysWhy) {
  // The refusal has to be printed to be captured. The checks in the loop are EXPECTs, which do not
  // leave the test, so gSilent is set back to 1 at the end.
  gSilent = 0;
  for (const tRefusal& c : kRefusals) {
    // The move is legal in the game in progress too, so it would show if it were played there.
    const std::string line = std::string("fen ") + c.Fen + (c.EndsTheLine ? "" : " moves b1c3");
    PositionCommand("startpos moves e2e4 d7d5 e4d5 d8d5");
    // This comes before the snapshot because attack words that changed after it would count as a
    // difference.
    BringAttacksUpToDate();
    const tPositionSnapshot before = TakeSnapshot();
    // The snapshot holds just the current record, so all MAX_PLY of them are copied to catch a
    // write to another ply.
    const std::vector<tBoardState> records(gBoardState, gBoardState + MAX_PLY);
    const int age = gHashAge;
    testing::internal::CaptureStdout();
    PositionCommand(line.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("info string FEN refused: ") + c.Reason + "\n")
        << c.Fen;
    EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "") << c.Fen;
    EXPECT_EQ(memcmp(records.data(), gBoardState, sizeof gBoardState), 0) << c.Fen;
    EXPECT_EQ(gHashAge, age) << c.Fen;
  }
  gSilent = 1;
}

}  // namespace
