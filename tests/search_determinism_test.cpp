// Two fresh engines given the same commands print the same search, figure
// for figure, except for what depends on the clock.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine_output.h"
#include "tests/engine_session.h"

namespace {

// The output without the node rate and without the lines that only come
// once a second has passed.
std::string WithoutClockFigures(const std::string& Output) {
  std::string kept;
  for (const std::string& line : SplitLines(Output)) {
    if (line.compare(0, 14, "info currmove ") == 0) continue;
    std::string l = line;
    const size_t rate = l.find(" nps ");
    if (rate != std::string::npos) l.erase(rate + 5, l.find(' ', rate + 5) - (rate + 5));
    kept += l + "\n";
  }
  return kept;
}

std::string RunCommands(const char* const* Commands) {
  tEngineSession session;
  for (const char* const* command = Commands; *command; command++) {
    session.Send(*command);
    // A GUI waits for the reply before its next command.
    EXPECT_NE(session.WaitForLine("bestmove ", 300000), "") << *command << session.Output;
  }
  session.Send("quit\n");
  EXPECT_EQ(session.Engine.Wait(60000), 0);
  return session.Rest(0).empty() ? session.Output : session.Output + "(more after quit)";
}

TEST(SearchDeterminism, SameCommandsGiveTheSameSearch) {
  // The second and third searches start from the tables the first left.
  const char* const commands[] = {"go depth 8\n", "go depth 6\n", "go depth 9\n", "go depth 1\n",
                                  nullptr};
  const std::string first = WithoutClockFigures(RunCommands(commands));
  const std::string second = WithoutClockFigures(RunCommands(commands));
  EXPECT_EQ(first, second);
  // Everything but the rate was compared.
  EXPECT_NE(first.find("info depth 9 "), std::string::npos) << first;
  EXPECT_NE(first.find(" nodes "), std::string::npos);
}

}  // namespace
