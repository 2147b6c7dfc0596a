/*
 * Drives the engine as a separate process over its standard input and output, and compares its
 * replies with exact text. Table cases hand RunEngine a complete input and check the whole output
 * plus the exit status. Tests that depend on timing or on input staying open use EngineProcess
 * instead, sending a line and reading up to the expected answer before the next step. The expected
 * replies repeat the strings printed by DispatchLine, so both sides must change together.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "position/set_board.h"
#include "tests/case_name.h"
#include "tests/engine_process.h"
#include "tests/line_limit.h"
#include "tests/position_text.h"
#include "tests/reference_moves.h"

namespace {

// Compared byte for byte, so the order of the lines counts too. "ucinewgame" gets this reply as
// well, since commands match by prefix.
const std::string kUciReply =
    "id name Quelm 0.4\n"
    "id author Tarn Veskold\n"
    "option name Hash type spin default 16 min 1 max 1000\n"
    "uciok\n";

const std::string kHelpReply =
    "  <move>              : e.g. e2e4, e7e8r (promotion to rook)\n"
    "\n";

struct DispatchCase {
  const char* name;
  std::string input;
  std::string output;
};

// Each case runs a fresh engine on the input followed by end of input.
const DispatchCase kDispatchCases[] = {
    {"uci", "uci\n", kUciReply},
    {"isready", "isready\n", "readyok\n"},
    {"leading blanks", "  isready\n", "readyok\n"},
    {"leading tab", "\tisready\n", "readyok\n"},
    {"capitals are not commands", "ISREADY\nIsReady\nUCI\n", ""},
    {"prefix word isreadyx", "isreadyx\n", "readyok\n"},
    {"prefix word ucinewgame", "ucinewgame\n", kUciReply},
    {"CR LF answered once", "isready\r\n", "readyok\n"},
    {"CR alone ends a line", "isready\risready\r", "readyok\nreadyok\n"},
    {"blank and empty lines ignored", "\n\n   \n\t\n\r\n", ""},
    {"unknown words ignored", "hello\nxboard\n isready\n", "readyok\n"},
    {"help", "help\n", kHelpReply},
    {"stop outside a search is silent", "stop\nstopx\nisready\n", "readyok\n"},
    {"quit prints nothing", "quit\n", ""},
    {"nothing after quit is read", "quit\nisready\n", ""},
    {"quit as a prefix", "quitting\nisready\n", ""},
    {"last line without a line end", "isready", "readyok\n"},
};

class Dispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, AnswersExactlyAndExitsCleanly) {
  // Starts at -1 so that a status that was never filled in cannot pass for the expected 0.
  int status = -1;
  EXPECT_EQ(RunEngine(GetParam().input, &status), GetParam().output);
  EXPECT_EQ(status, 0);
}

// gtest allows only letters, digits and underscores in test names, while the case names contain
// blanks, hence CaseName. The results must also be unique.
INSTANTIATE_TEST_SUITE_P(CommandLoop, Dispatch, testing::ValuesIn(kDispatchCases),
                         [](const auto& info) { return CaseName(info.param.name); });

const std::string kTooLong = kTooLongAnswer + "\n";

TEST(CommandLoop, OverLongLineIsRefusedAndTheEngineGoesOn) {
  struct Case {
    // Kept apart from its line end, so that the size in the failure message counts only what the
    // limit applies to: "isready" plus kLongestLine - 7 blanks is exactly kLongestLine characters.
    std::string line;
    const char* end;
    std::string reply;
  } cases[] = {
      {std::string(2 * kLongestLine, 'x'), "\n", kTooLong},
      // The refused line is not dispatched, even when it starts with a command.
      {"isready" + std::string(kLongestLine, ' '), "\n", kTooLong},
      {"uci" + std::string(kLongestLine, 'u'), "\n", kTooLong},
      // 1 MiB of characters still fits, white space before the command included.
      {"isready" + std::string(kLongestLine - 7, ' '), "\n", "readyok\n"},
      {"isready" + std::string(kLongestLine - 6, ' '), "\n", kTooLong},
      {std::string(kLongestLine - 7, ' ') + "isready", "\r", "readyok\n"},
      // A lone CR ends a line that is being read past the limit.
      {std::string(kLongestLine - 6, ' ') + "isready", "\r", kTooLong},
      {std::string(2 * kLongestLine, 'x'), "\r", kTooLong},
  };
  for (const Case& c : cases) {
    int status = -1;
    // The extra "isready" must be answered exactly once, which shows that reading resumes right
    // after the end of the refused line.
    EXPECT_EQ(RunEngine(c.line + c.end + "isready\n", &status), c.reply + "readyok\n")
        << "line of " << c.line.size() << " characters";
    EXPECT_EQ(status, 0);
  }
}

TEST(CommandLoop, OverLongLineEndedByEndOfInput) {
  int status = -1;
  // One character over the limit and no line end: the refusal must still be printed before the end
  // of input ends the process.
  EXPECT_EQ(RunEngine(std::string(kLongestLine + 1, 'y'), &status), kTooLong);
  EXPECT_EQ(status, 0);
}

TEST(CommandLoop, ManyLinesInOneWrite) {
  std::string input, expected;
  for (int i = 0; i < 500; i++) {
    input += "isready\n";
    expected += "readyok\n";
  }
  int status = -1;
  EXPECT_EQ(RunEngine(input, &status), expected);
  EXPECT_EQ(status, 0);
}

// A GUI waits for each answer before it sends the next command.
TEST(CommandLoop, AnswersInteractivelyAndPrintsNothingUnasked) {
  EngineProcess engine;
  // Nothing may be printed before the first command.
  EXPECT_EQ(engine.ReadAvailable(300), "");
  engine.Send("uci\n");
  EXPECT_EQ(engine.ReadUntilLine("uciok", 10000), kUciReply);
  engine.Send("isready\n");
  EXPECT_EQ(engine.ReadUntilLine("readyok", 10000), "readyok\n");
  EXPECT_EQ(engine.ReadAvailable(100), "");
  engine.Send("quit\n");
  EXPECT_EQ(engine.ReadToEnd(10000), "");
  EXPECT_EQ(engine.Wait(10000), 0);
}

TEST(CommandLoop, GoBeforeAnyPositionSearchesTheStartPosition) {
  // Sets up the board of the test process, from which the legal moves are listed; the engine has
  // its own and is sent no position.
  ASSERT_TRUE(SetBoard(START_FEN));
  std::set<std::string> legal;
  for (tMove m : ReferenceLegalMoves()) legal.insert(MoveText(m));
  EngineProcess engine;
  // The input stays open here, because a running search polls it and stops at its end.
  engine.Send("go depth 2\n");
  const std::string out = engine.ReadUntilLineStarting("bestmove ", 60000);
  // The reply "0000" would fail too, as it is not in the set.
  EXPECT_EQ(legal.count(BestMove(out)), 1u) << out;
}

TEST(CommandLoop, EndOfInputEndsTheProcess) {
  EngineProcess engine;
  engine.Send("isready\n");
  EXPECT_EQ(engine.ReadUntilLine("readyok", 10000), "readyok\n");
  // Closed only after "readyok" has arrived, so the engine is idle and CommandLoop itself meets
  // the end of input, exiting with 0 as for "quit".
  engine.CloseInput();
  EXPECT_EQ(engine.ReadToEnd(10000), "");
  EXPECT_EQ(engine.Wait(10000), 0);
}

}  // namespace
