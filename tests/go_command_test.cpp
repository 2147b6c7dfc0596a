// The "go" line: the limits it sets, the depth it hands to the search and
// the tokens it reports as skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "position/set_board.h"
#include "search/limits.h"
#include "search/search_globals.h"
#include "tests/engine_output.h"

namespace {

constexpr u64 INF = TIME_INFINITE;

// Bare kings: every node below the root is a draw at once, so a pass costs
// a handful of moves and never polls. The number of passes shows the depth
// limit, and the soft limit through the 100 ms floor: below it one pass,
// otherwise all 99 passes run long before the limit comes.
const char kWhiteToMove[] = "8/8/8/4k3/8/8/8/4K3 w - - 0 1";
const char kBlackToMove[] = "8/8/8/4k3/8/8/8/4K3 b - - 0 1";

struct tGoCase {
  const char* Fen;
  const char* Text;  // what follows "go" on the line
  u64 Soft;
  u64 Hard;
  int Passes;
  std::vector<std::string> Skipped;  // the texts of the "info string skipped" lines
};

std::ostream& operator<<(std::ostream& Out, const tGoCase& Case) {
  return Out << "go" << Case.Text << (Case.Fen == kBlackToMove ? " (Black)" : " (White)");
}

const tGoCase kGoCases[] = {
    // The clocks shared out.
    {kWhiteToMove, " wtime 60000 btime 60000 winc 0 binc 0", 750, 3000, 99, {}},
    {kWhiteToMove, " wtime 300000 btime 300000 winc 2000 binc 2000", 5285, 21142, 99, {}},
    {kWhiteToMove, " wtime 2000 btime 2000", 25, 100, 1, {}},
    {kWhiteToMove, " wtime 2999", 37, 148, 1, {}},
    {kWhiteToMove, " wtime 3000", 37, 150, 1, {}},
    {kWhiteToMove, " wtime 10000 movestogo 9", 500, 2000, 99, {}},
    {kWhiteToMove, " movestogo 9 wtime 10000", 500, 2000, 99, {}},
    {kWhiteToMove, " wtime 1000 winc 1000", 514, 500, 99, {}},
    {kWhiteToMove, " wtime 0 winc 100", 50, 1, 1, {}},
    {kWhiteToMove, " wtime -5000 winc 100", 50, 1, 1, {}},
    // An almost empty clock still gets its clock test.
    {kWhiteToMove, " wtime 1 winc 5000", 2500, 1, 99, {}},
    {kWhiteToMove, " wtime 1 winc 1000", 500, 1, 99, {}},
    {kWhiteToMove, " btime 1000", 12500000, 50000000, 99, {}},
    // A clock at 0 or below is allotted like any other once either side's
    // clock is given other than 0: the first pass, and the clock tested.
    {kWhiteToMove, " wtime 0 btime 5000", 0, 1, 1, {}},
    {kWhiteToMove, " wtime -50 btime 30000", 0, 1, 1, {}},
    {kWhiteToMove, " wtime -50 btime 30000 winc 0 binc 0", 0, 1, 1, {}},
    {kWhiteToMove, " wtime -1 btime -1", 0, 1, 1, {}},
    {kWhiteToMove, " wtime -1", 0, 1, 1, {}},
    {kWhiteToMove, " wtime -99999999999999999999 btime 0", 0, 1, 1, {}},
    {kWhiteToMove, " wtime 0 btime 5000 movestogo 3", 0, 1, 1, {}},
    // Zeros alone are no clock: no allotment at all.
    {kWhiteToMove, " wtime 0 btime 0", INF, INF, 99, {}},
    {kWhiteToMove, " wtime 0", INF, INF, 99, {}},
    {kWhiteToMove, " wtime 0 btime 0 winc 0 binc 0", INF, INF, 99, {}},
    {kWhiteToMove, " wtime 0 btime 0 binc 100", INF, INF, 99, {}},
    {kWhiteToMove, " wtime abc btime 0 movestogo 5", INF, INF, 99, {}},
    // A move time is the hard limit and nothing is allotted.
    {kWhiteToMove, " movetime 5000 wtime 100", INF, 5000, 99, {}},
    {kWhiteToMove, " wtime 100 movetime 5000", INF, 5000, 99, {}},
    {kWhiteToMove, " movetime 0", INF, 0, 99, {}},
    {kWhiteToMove, " movetime -3", INF, 0, 99, {}},
    {kWhiteToMove, " movetime 1000000000 wtime 60000", 750, 3000, 99, {}},
    // The default times, and the depth limit.
    {kWhiteToMove, " infinite", 12500000, 50000000, 99, {}},
    {kWhiteToMove, " depth 6", 12500000, 50000000, 6, {}},
    {kWhiteToMove, " depth 4 wtime 2000", 25, 100, 4, {}},
    {kWhiteToMove, " depth 2147483647", 12500000, 50000000, 99, {}},
    {kWhiteToMove, " depth", 12500000, 50000000, 99, {}},
    {kWhiteToMove, " wtime", INF, INF, 99, {}},
    // Skipped tokens.
    {kWhiteToMove, "", 12500000, 50000000, 99, {""}},
    {kWhiteToMove, " ", 12500000, 50000000, 99, {""}},
    {kWhiteToMove, " depth 3 ", 12500000, 50000000, 3, {""}},
    {kWhiteToMove, " ponder wtime 1000", 12, 50, 1, {"ponder wtime 1000"}},
    {kWhiteToMove,
     " searchmoves e2e4 d2d4",
     12500000,
     50000000,
     99,
     {"searchmoves e2e4 d2d4", "e2e4 d2d4", "d2d4"}},
    {kWhiteToMove, " nodes 5000 depth 2", 12500000, 50000000, 2, {"nodes 5000 depth 2", "5000 depth 2"}},
    {kWhiteToMove, " wtime 5000x", 62, 250, 1, {}},
    {kWhiteToMove, " wtimeout 5", INF, INF, 99, {"5"}},
    {kWhiteToMove, " depth2", 12500000, 50000000, 2, {}},
    {kWhiteToMove, " infinitely", 12500000, 50000000, 99, {"ly"}},
    {kWhiteToMove, "\tdepth\t3\t\twtime  2000", 25, 100, 3, {}},
    // Black to move: btime and binc count, White's clock does not.
    {kBlackToMove, " wtime 60000 btime 60000 winc 0 binc 0", 750, 3000, 99, {}},
    {kBlackToMove, " wtime 1 btime 60000", 750, 3000, 99, {}},
    {kBlackToMove, " wtime 60000 btime 2000", 25, 100, 1, {}},
    {kBlackToMove, " wtime 300000 btime 300000 winc 2000 binc 0", 3750, 15000, 99, {}},
    {kBlackToMove, " btime 300000 binc 2000", 5285, 21142, 99, {}},
    {kBlackToMove, " btime 1000 binc 1000 winc 0", 514, 500, 99, {}},
    {kBlackToMove, " btime 0 binc 100 wtime 60000", 50, 1, 1, {}},
    {kBlackToMove, " btime 0 wtime 60000", 0, 1, 1, {}},
    {kBlackToMove, " btime -50 wtime 30000", 0, 1, 1, {}},
    {kBlackToMove, " btime 0 wtime 0 winc 100", INF, INF, 99, {}},
    {kBlackToMove, " wtime 60000 winc 1000", 12500000, 50000000, 99, {}},
    {kBlackToMove, " btime 10000 movestogo 9", 500, 2000, 99, {}},
    {kBlackToMove, " btime 2999", 37, 148, 1, {}},
    {kBlackToMove, " movetime 5000 btime 100", INF, 5000, 99, {}},
    {kBlackToMove, " ponder btime 1000", 12, 50, 1, {"ponder btime 1000"}},
};

class GoLine : public testing::TestWithParam<tGoCase> {
 protected:
  void TearDown() override { SetBoard(START_FEN); }
};

// The deepest pass that printed an "info depth" line.
int DeepestPass(const std::string& Output) {
  int deepest = 0;
  for (const std::string& line : LinesStarting(Output, "info depth "))
    deepest = std::max(deepest, std::stoi(line.substr(11)));
  return deepest;
}

std::vector<std::string> SkippedTexts(const std::string& Output) {
  std::vector<std::string> texts;
  for (const std::string& line : LinesStarting(Output, "info string skipped ")) {
    // The text stands between the quotes that close the line.
    const size_t open = line.find('"');
    texts.push_back(open != std::string::npos && line.back() == '"'
                        ? line.substr(open + 1, line.size() - open - 2)
                        : "unquoted: " + line);
  }
  return texts;
}

// Whether the line asks for infinite mode, whose reply waits for "stop".
bool Infinite(const char* Text) { return strstr(Text, "infinite") != nullptr; }

TEST_P(GoLine, SetsTheLimitsTheDepthAndReportsSkippedTokens) {
  const tGoCase& c = GetParam();
  ASSERT_TRUE(SetBoard(c.Fen));
  // Limits left over from an earlier "go" must not show through.
  gSoftLimit = 1;
  gHardLimit = 2;
  const bool infinite = Infinite(c.Text);
  const std::string out = CaptureGo(c.Text, infinite ? "stop\n" : nullptr);
  EXPECT_EQ(gSoftLimit, c.Soft);
  EXPECT_EQ(gHardLimit, c.Hard);
  EXPECT_EQ(DeepestPass(out), c.Passes) << out;
  EXPECT_EQ(SkippedTexts(out), c.Skipped) << out;
  // The skipped lines come first, the search's lines after them, the reply last.
  const std::vector<std::string> lines = SplitLines(out);
  ASSERT_GE(lines.size(), infinite ? 3u : 2u);
  EXPECT_EQ(LinesStarting(out, "bestmove ").size(), 1u);
  EXPECT_EQ(lines.back().substr(0, 9), "bestmove ");
  // The 99 passes end long before "stop" is read, which the wait then answers.
  const size_t hashfull = lines.size() - (infinite ? 3 : 2);
  EXPECT_EQ(lines[hashfull].substr(0, 14), "info hashfull ") << out;
  if (infinite) {
    EXPECT_EQ(lines[lines.size() - 2], "info stop command received") << out;
  }
  for (size_t i = 0; i < c.Skipped.size() && i < lines.size(); i++)
    EXPECT_EQ(lines[i].substr(0, 20), "info string skipped ") << out;
}

INSTANTIATE_TEST_SUITE_P(GoCommand, GoLine, testing::ValuesIn(kGoCases),
                         [](const testing::TestParamInfo<tGoCase>& info) {
                           std::string name = std::to_string(info.index);
                           name += info.param.Fen == kBlackToMove ? "_black" : "_white";
                           for (const char* t = info.param.Text; *t; t++)
                             name += isalnum((unsigned char)*t) ? *t : '_';
                           return name;
                         });

// The user's text is printed as it came, never taken as a format.
TEST(GoCommand, SkippedTextWithFormatCharactersIsPrintedLiterally) {
  struct {
    const char* Text;
    std::string Output;
  } cases[] = {
      {" %s%n%x", "info string skipped \"%s%n%x\"\n"},
      {" %s %n", "info string skipped \"%s %n\"\ninfo string skipped \"%n\"\n"},
      {" 100% %%d %99999999d", "info string skipped \"100% %%d %99999999d\"\n"
                               "info string skipped \"%%d %99999999d\"\n"
                               "info string skipped \"%99999999d\"\n"},
      {" \"%p\"\\n", "info string skipped \"\"%p\"\\n\"\n"},
  };
  ASSERT_TRUE(SetBoard(kWhiteToMove));
  for (const auto& c : cases) {
    const std::string out = CaptureGo(c.Text);
    EXPECT_EQ(out.substr(0, c.Output.size()), c.Output) << "go" << c.Text;
  }
  SetBoard(START_FEN);
}

}  // namespace
