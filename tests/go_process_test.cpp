// "go" through the engine process, the way a GUI drives it: the reply, and
// what the search does with the input that arrives while it runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/engine_output.h"
#include "tests/engine_session.h"

namespace {

// Long enough for a loaded machine; a test that waits this long has failed.
constexpr int kPatience = 60000;

// Starts "go infinite" and waits until the search is well under way.
void StartInfiniteSearch(tEngineSession& Session) {
  Session.Send("go infinite\n");
  ASSERT_NE(Session.WaitForLine("info depth 4 ", kPatience), "") << Session.Output;
}

// The engine is back in its command loop, answering, and ends cleanly.
void ExpectAnswersAndQuits(tEngineSession& Session) {
  Session.Send("isready\n");
  EXPECT_EQ(Session.WaitForLine("readyok", kPatience), "readyok") << Session.Output;
  Session.Send("quit\n");
  EXPECT_EQ(Session.Engine.Wait(kPatience), 0);
  EXPECT_EQ(Session.Rest(0), "");
}

// The first move of the variation of an "info depth" line of the given
// depth with every field in place; "" when the line is not one.
std::string FirstPvMove(const std::string& Line, int Depth) {
  std::istringstream in(Line);
  std::string word, move;
  long long number;
  for (const char* key : {"info", "depth"})
    if (!(in >> word) || word != key) return "";
  if (!(in >> number) || number != Depth) return "";
  for (const char* key : {"seldepth", "nodes", "nps", "score", "hashfull", "pv"}) {
    if (!(in >> word) || word != key) return "";
    if (word == "score" && (!(in >> word) || word != "cp")) return "";
    if (word != "pv" && !(in >> number)) return "";
  }
  if (!(in >> move) || move.size() != 4 || Line.back() != ' ') return "";
  return move;
}

TEST(GoProcess, DepthOnePrintsItsPassThenOneBestMove) {
  tEngineSession session;
  session.Send("go depth 1\n");
  ASSERT_NE(session.WaitForLine("bestmove ", kPatience), "") << session.Output;
  EXPECT_EQ(session.Rest(300), "");
  const std::vector<std::string> lines = SplitLines(session.Output);
  ASSERT_GE(lines.size(), 3u) << session.Output;
  for (size_t i = 0; i + 2 < lines.size(); i++) EXPECT_NE(FirstPvMove(lines[i], 1), "") << lines[i];
  const std::string& hashfull = lines[lines.size() - 2];
  EXPECT_EQ(hashfull.substr(0, 14), "info hashfull ") << hashfull;
  EXPECT_EQ(hashfull.find_first_not_of("0123456789", 14), std::string::npos) << hashfull;
  // The reply names the move of the last, the best, line.
  EXPECT_EQ(lines.back(), "bestmove " + FirstPvMove(lines[lines.size() - 3], 1) + " ");
  ExpectAnswersAndQuits(session);
}

TEST(GoProcess, StopDuringAnInfiniteSearchIsAnsweredAtOnce) {
  tEngineSession session;
  ASSERT_NO_FATAL_FAILURE(StartInfiniteSearch(session));
  EXPECT_EQ(LinesStarting(session.Output, "bestmove").size(), 0u) << session.Output;
  const long long sent = SteadyMs();
  session.Send("stop\n");
  EXPECT_EQ(session.WaitForLine("info stop command received", kPatience), "info stop command received");
  ASSERT_NE(session.WaitForLine("bestmove ", kPatience), "") << session.Output;
  EXPECT_LE(SteadyMs() - sent, 2000);
  EXPECT_EQ(session.Rest(300), "");
  EXPECT_EQ(LinesStarting(session.Output, "bestmove").size(), 1u) << session.Output;
  ExpectAnswersAndQuits(session);
}

struct tInputCase {
  const char* Name;
  std::vector<std::string> Writes;   // sent one after another, with a pause between
  std::vector<std::string> Echoes;   // the texts that the echo lines show, in order
  bool Stops;                        // the writes stop the search themselves
  std::string AfterReply;            // printed after the reply, before the next command's answer
};

std::ostream& operator<<(std::ostream& Out, const tInputCase& Case) { return Out << Case.Name; }

const std::string k127(127, 'a');

const tInputCase kInputCases[] = {
    {"quit", {"quit\n"}, {"quit"}, false, ""},
    {"isready", {"isready\n"}, {"isready"}, false, ""},
    {"twenty_characters", {"abcdefghijklmnopqrst\n"}, {"abcdefghijklmnopqrst"}, false, ""},
    {"format_characters", {"%s%n%x\n", "%d %99999s\n"}, {"%s%n%x", "%d %99999s"}, false, ""},
    {"not_exactly_stop", {"stopx\n", " stop\n", "STOP\n", "sto\n", "stop \n"},
     {"stopx", " stop", "STOP", "sto", "stop "}, false, ""},
    {"empty_lines", {"\n", "\r\n", "\n\n\r\r\n"}, {}, false, ""},
    {"cr_lf", {"quit\r\n", "isready\r\n", "abc\r\n"}, {"quit", "isready", "abc"}, false, ""},
    {"cr_alone", {"abc\rdef\r"}, {"abc", "def"}, false, ""},
    {"127_characters", {k127 + "\n"}, {k127}, false, ""},
    {"128_characters", {k127 + "b\n"}, {k127}, false, ""},
    {"300_characters", {k127 + std::string(173, 'c') + "\n"}, {k127}, false, ""},
    {"long_line_beginning_with_stop", {"stop" + std::string(200, 'x') + "\n"},
     {"stop" + std::string(123, 'x')}, false, ""},
    {"long_line_then_a_short_one", {std::string(500, 'd') + "\nquit\n"},
     {std::string(127, 'd'), "quit"}, false, ""},
    {"stop", {"stop\n"}, {}, true, ""},
    {"stop_cr_lf", {"stop\r\n"}, {}, true, ""},
    {"stop_cr", {"stop\r"}, {}, true, ""},
    {"stop_in_two_writes", {"st", "op\n"}, {}, true, ""},
    {"stop_letter_by_letter", {"s", "t", "o", "p", "\n"}, {}, true, ""},
    {"stop_after_empty_lines", {"\n\r\n\r", "stop\n"}, {}, true, ""},
    {"echo_then_stop_in_one_write", {"quit\nstop\n"}, {"quit"}, true, ""},
    // The poll takes one line; what follows waits for the command loop.
    {"stop_then_a_command_in_one_write", {"stop\nisready\n"}, {}, true, "readyok\n"},
};

class LinesDuringASearch : public testing::TestWithParam<tInputCase> {};

TEST_P(LinesDuringASearch, AreEchoedOrStopItAndNothingElse) {
  const tInputCase& c = GetParam();
  tEngineSession session;
  ASSERT_NO_FATAL_FAILURE(StartInfiniteSearch(session));
  for (const std::string& text : c.Writes) {
    session.Send(text);
    usleep(200000);  // several polls come and go
  }
  for (const std::string& echo : c.Echoes)
    EXPECT_EQ(session.WaitForLine("info \"", kPatience), "info \"" + echo + "\" received");
  if (!c.Stops) {
    // The search goes on after every echo.
    EXPECT_EQ(LinesStarting(session.Output, "bestmove").size(), 0u) << session.Output;
    session.Send("stop\n");
  }
  EXPECT_EQ(session.WaitForLine("info stop command received", kPatience), "info stop command received")
      << session.Output;
  ASSERT_NE(session.WaitForLine("bestmove ", kPatience), "") << session.Output;
  EXPECT_EQ(session.Rest(300), c.AfterReply);

  EXPECT_EQ(LinesStarting(session.Output, "info \"").size(), c.Echoes.size()) << session.Output;
  EXPECT_EQ(LinesStarting(session.Output, "readyok").size(), LinesStarting(c.AfterReply, "readyok").size())
      << session.Output;
  EXPECT_EQ(LinesStarting(session.Output, "info stop command received").size(), 1u);
  EXPECT_EQ(LinesStarting(session.Output, "bestmove").size(), 1u);
  ExpectAnswersAndQuits(session);
}

INSTANTIATE_TEST_SUITE_P(GoProcess, LinesDuringASearch, testing::ValuesIn(kInputCases),
                         [](const testing::TestParamInfo<tInputCase>& info) { return info.param.Name; });

// The GUI is gone: one reply, no echo line per poll, and the process ends.
TEST(GoProcess, EndOfInputDuringASearchEndsTheProcess) {
  struct {
    std::string Input;
    std::vector<std::string> Lines;  // the lines of the poll expected before the reply
  } cases[] = {
      {"go infinite\n", {}},
      {"go infinite\r\n", {}},
      {"go depth 40\n", {}},
      {"go movetime 100000\n", {}},
      // A line left without its end still counts.
      {"go infinite\nstop", {"info stop command received"}},
      {"go infinite\nquit", {"info \"quit\" received"}},
  };
  for (const auto& c : cases) {
    int status = -1;
    const std::string out = RunEngine(c.Input, &status);
    EXPECT_EQ(status, 0) << c.Input;
    const std::vector<std::string> lines = SplitLines(out);
    ASSERT_FALSE(lines.empty()) << c.Input;
    EXPECT_EQ(lines.back().substr(0, 9), "bestmove ") << out;
    EXPECT_EQ(LinesStarting(out, "bestmove").size(), 1u) << out;
    std::vector<std::string> poll_lines = LinesStarting(out, "info \"");
    for (const std::string& line : LinesStarting(out, "info stop")) poll_lines.push_back(line);
    EXPECT_EQ(poll_lines, c.Lines) << out;
  }

  // And while the search is deep in its work.
  tEngineSession session;
  ASSERT_NO_FATAL_FAILURE(StartInfiniteSearch(session));
  session.Engine.CloseInput();
  session.Output += session.Engine.ReadToEnd(kPatience);
  EXPECT_EQ(session.Engine.Wait(kPatience), 0);
  EXPECT_EQ(LinesStarting(session.Output, "bestmove").size(), 1u) << session.Output;
  EXPECT_EQ(SplitLines(session.Output).back().substr(0, 9), "bestmove ");
  EXPECT_EQ(LinesStarting(session.Output, "info \"").size(), 0u) << session.Output;
  EXPECT_EQ(LinesStarting(session.Output, "info stop").size(), 0u) << session.Output;
}

TEST(GoProcess, MoveTimeIsKept) {
  tEngineSession session;
  session.Send("isready\n");  // started and waiting
  ASSERT_EQ(session.WaitForLine("readyok", kPatience), "readyok");
  const long long sent = SteadyMs();
  session.Send("go movetime 500\n");
  ASSERT_NE(session.WaitForLine("bestmove ", kPatience), "") << session.Output;
  const long long elapsed = SteadyMs() - sent;
  // The search runs to its hard limit, not beyond it by more than a few polls.
  EXPECT_GE(elapsed, 490);
  EXPECT_LE(elapsed, 500 + 400);
  EXPECT_GE(LinesStarting(session.Output, "info depth 1 ").size(), 1u) << session.Output;
  EXPECT_EQ(LinesStarting(session.Output, "bestmove").size(), 1u);
  ExpectAnswersAndQuits(session);
}

// The LF of the go line's CR LF is all that waits: the poll takes it and
// goes on searching instead of waiting for another line.
TEST(GoProcess, LineEndLeftWaitingDoesNotBlockThePoll) {
  tEngineSession session;
  session.Send("go depth 12\r\n");
  ASSERT_NE(session.WaitForLine("bestmove ", 5 * kPatience), "") << session.Output;
  EXPECT_NE(LinesStarting(session.Output, "info depth 12 ").size(), 0u) << session.Output;
  EXPECT_EQ(LinesStarting(session.Output, "info \"").size(), 0u) << session.Output;
  ExpectAnswersAndQuits(session);
}

// A line that a search began to read belongs to that search: the next
// search must not take it as the start of its own first line.
TEST(GoProcess, LineBegunInOneSearchDoesNotStickToTheNext) {
  tEngineSession session;
  session.Send("go movetime 400\n");
  ASSERT_NE(session.WaitForLine("info depth 1 ", kPatience), "") << session.Output;
  session.Send("st");  // the rest comes only after the search has ended
  ASSERT_NE(session.WaitForLine("bestmove ", kPatience), "") << session.Output;
  session.Send("op\n");
  ASSERT_NO_FATAL_FAILURE(StartInfiniteSearch(session));
  session.Send("stop\n");
  // Else the search runs on until the end of input stops it.
  ASSERT_EQ(session.WaitForLine("info stop command received", 10000), "info stop command received")
      << session.Output;
  EXPECT_NE(session.WaitForLine("bestmove ", kPatience), "") << session.Output;
  EXPECT_EQ(LinesStarting(session.Output, "info \"").size(), 0u) << session.Output;
  ExpectAnswersAndQuits(session);
}

}  // namespace
