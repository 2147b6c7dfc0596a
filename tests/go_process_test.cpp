// "go" through the engine process, the way a GUI drives it: the reply, and
// what the search does with the input that arrives while it runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "position/set_board.h"
#include "tests/engine_output.h"
#include "tests/engine_session.h"
#include "tests/line_limit.h"
#include "tests/position_text.h"
#include "tests/reference_moves.h"

namespace {

const char kStartFen[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The replies "bestmove MOVE " that are legal in Fen.
std::set<std::string> LegalReplies(const char* Fen) {
  std::set<std::string> replies;
  EXPECT_TRUE(SetBoard(Fen)) << Fen;
  for (tMove m : ReferenceLegalMoves()) replies.insert("bestmove " + MoveText(m) + " ");
  SetBoard(START_FEN);
  return replies;
}

// Lines at the limit, each ended by a lone CR: white space before the
// command counts, so one blank more and the line is refused.
const std::string kLongestIsready = std::string(kLongestLine - 7, ' ') + "isready\r";
const std::string kOverLongIsready = std::string(kLongestLine - 6, ' ') + "isready\r";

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

// Sends Go once the engine has started and waits; returns when it was sent.
long long SendGoWhenReady(tEngineSession& Session, const std::string& Go) {
  Session.Send("isready\n");
  EXPECT_EQ(Session.WaitForLine("readyok", kPatience), "readyok");
  const long long sent = SteadyMs();
  Session.Send(Go + "\n");
  return sent;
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

// What a line read during a search does to it.
enum tEnding {
  GOES_ON,  // the search goes on after the lines
  STOPS,    // the lines stop the search
  QUITS,    // the lines stop the search, and the engine ends after its reply
};

struct tInputCase {
  const char* Name;
  std::vector<std::string> Writes;   // sent one after another, with a pause between
  std::vector<std::string> Answers;  // the poll's answers (echoes, "readyok"), in order
  tEnding Ending;
  std::string AfterReply;            // printed after the reply, before the next command's answer
};

std::ostream& operator<<(std::ostream& Out, const tInputCase& Case) { return Out << Case.Name; }

// A line that the poll printed: an echo, the stop line, "readyok" or the
// refusal of an over-long line.
bool IsPollAnswer(const std::string& Line) {
  return Line == "readyok" || Line == "info stop command received" || Line == kTooLongAnswer ||
         Line.compare(0, 6, "info \"") == 0;
}

std::string Echo(const std::string& Text) { return "info \"" + Text + "\" received"; }

const std::string k127(127, 'a');

// Commands are recognised as the command loop recognises them: by their
// first letters after white space.
const tInputCase kInputCases[] = {
    {"isready", {"isready\n"}, {"readyok"}, GOES_ON, ""},
    {"isready_after_blanks_with_more_letters", {" \tisready now\n"}, {"readyok"}, GOES_ON, ""},
    {"isready_in_two_writes", {"isre", "ady\n"}, {"readyok"}, GOES_ON, ""},
    {"isready_twice_then_stop", {"isready\nisready\n", "stop\n"}, {"readyok", "readyok"}, STOPS, ""},
    {"twenty_characters", {"abcdefghijklmnopqrst\n"}, {Echo("abcdefghijklmnopqrst")}, GOES_ON, ""},
    {"format_characters", {"%s%n%x\n", "%d %99999s\n"}, {Echo("%s%n%x"), Echo("%d %99999s")}, GOES_ON, ""},
    {"not_a_command", {"STOP\n", "sto\n", "xstop\n", "Quit\n", "isread\n"},
     {Echo("STOP"), Echo("sto"), Echo("xstop"), Echo("Quit"), Echo("isread")}, GOES_ON, ""},
    {"commands_of_the_loop_are_not_taken", {"go depth 1\n", "position startpos\n", "uci\n"},
     {Echo("go depth 1"), Echo("position startpos"), Echo("uci")}, GOES_ON, ""},
    {"empty_lines", {"\n", "\r\n", "\n\n\r\r\n"}, {}, GOES_ON, ""},
    {"cr_lf", {"isready\r\n", "abc\r\n"}, {"readyok", Echo("abc")}, GOES_ON, ""},
    {"cr_alone", {"abc\rdef\r"}, {Echo("abc"), Echo("def")}, GOES_ON, ""},
    // The echo shows a line's first 127 characters.
    {"127_characters", {k127 + "\n"}, {Echo(k127)}, GOES_ON, ""},
    {"128_characters", {k127 + "b\n"}, {Echo(k127)}, GOES_ON, ""},
    {"300_characters", {k127 + std::string(173, 'c') + "\n"}, {Echo(k127)}, GOES_ON, ""},
    {"long_line_then_a_short_one", {std::string(500, 'd') + "\nabc\n"},
     {Echo(std::string(127, 'd')), Echo("abc")}, GOES_ON, ""},
    // A command is a command whatever white space comes before it.
    {"isready_after_121_blanks", {std::string(121, ' ') + "isready\n"}, {"readyok"}, GOES_ON, ""},
    {"isready_after_blanks_in_two_writes", {std::string(200, ' '), "isready\n"}, {"readyok"}, GOES_ON, ""},
    {"longest_line", {kLongestIsready, "abc\n"}, {"readyok", Echo("abc")}, GOES_ON, ""},
    {"line_over_the_longest", {kOverLongIsready, "isready\n"}, {kTooLongAnswer, "readyok"}, GOES_ON, ""},
    {"stop_after_124_blanks", {std::string(124, ' ') + "stop\n"}, {}, STOPS, ""},
    {"stop_after_300_blanks", {std::string(300, ' ') + "stop\n"}, {}, STOPS, ""},
    {"stop_after_300_kinds_of_white_space", {std::string(100, '\t') + std::string(100, '\v') + std::string(100, '\f') + "stop\n"},
     {}, STOPS, ""},
    {"quit_after_124_blanks", {std::string(124, ' ') + "quit\n"}, {}, QUITS, ""},
    {"stop", {"stop\n"}, {}, STOPS, ""},
    {"stop_blank", {"stop \n"}, {}, STOPS, ""},
    {"stop_tab", {"stop\t\n"}, {}, STOPS, ""},
    {"stop_after_blanks", {"  stop\n"}, {}, STOPS, ""},
    {"stop_with_more_letters", {"stopx\n"}, {}, STOPS, ""},
    {"long_line_beginning_with_stop", {"stop" + std::string(200, 'x') + "\n"}, {}, STOPS, ""},
    {"stop_cr_lf", {"stop\r\n"}, {}, STOPS, ""},
    {"stop_cr", {"stop\r"}, {}, STOPS, ""},
    {"stop_in_two_writes", {"st", "op\n"}, {}, STOPS, ""},
    {"stop_letter_by_letter", {"s", "t", "o", "p", "\n"}, {}, STOPS, ""},
    {"stop_after_empty_lines", {"\n\r\n\r", "stop\n"}, {}, STOPS, ""},
    {"echo_then_stop_in_one_write", {"abc\nstop\n"}, {Echo("abc")}, STOPS, ""},
    // The poll takes one line; what follows waits for the command loop.
    {"stop_then_a_command_in_one_write", {"stop\nisready\n"}, {}, STOPS, "readyok\n"},
    {"quit", {"quit\n"}, {}, QUITS, ""},
    {"quit_after_blanks", {" \t quit\r\n"}, {}, QUITS, ""},
    {"quit_with_more_letters", {"quitting\n"}, {}, QUITS, ""},
    {"quit_in_two_writes", {"qu", "it\n"}, {}, QUITS, ""},
    {"isready_then_quit", {"isready\n", "quit\n"}, {"readyok"}, QUITS, ""},
    // Nothing after "quit" is read.
    {"quit_then_more_in_one_write", {"quit\nisready\nstop\n"}, {}, QUITS, ""},
};

class LinesDuringASearch : public testing::TestWithParam<tInputCase> {};

TEST_P(LinesDuringASearch, AreAnsweredAsCommandsOrEchoed) {
  const tInputCase& c = GetParam();
  tEngineSession session;
  ASSERT_NO_FATAL_FAILURE(StartInfiniteSearch(session));
  for (const std::string& text : c.Writes) {
    session.Send(text);
    usleep(200000);  // several polls come and go
  }
  if (c.Ending == GOES_ON) {
    for (const std::string& answer : c.Answers)
      EXPECT_EQ(session.WaitForLine(answer.substr(0, 6), kPatience), answer) << session.Output;
    // The search goes on after every answer.
    EXPECT_EQ(LinesStarting(session.Output, "bestmove").size(), 0u) << session.Output;
    session.Send("stop\n");
  }
  if (c.Ending != QUITS) {
    EXPECT_EQ(session.WaitForLine("info stop command received", kPatience), "info stop command received")
        << session.Output;
  }
  ASSERT_NE(session.WaitForLine("bestmove ", kPatience), "") << session.Output;
  if (c.Ending == QUITS) {
    // The reply is the last line, and the process ends by itself.
    EXPECT_EQ(session.Engine.Wait(kPatience), 0) << session.Engine.HowItEnded();
    EXPECT_EQ(session.Rest(0), "");
  } else {
    EXPECT_EQ(session.Rest(300), c.AfterReply);
  }

  std::vector<std::string> answers;
  for (const std::string& line : SplitLines(session.Output))
    if (IsPollAnswer(line)) answers.push_back(line);
  std::vector<std::string> expected = c.Answers;
  if (c.Ending != QUITS) expected.push_back("info stop command received");
  for (const std::string& line : SplitLines(c.AfterReply)) expected.push_back(line);
  EXPECT_EQ(answers, expected) << session.Output;
  EXPECT_EQ(LinesStarting(session.Output, "bestmove").size(), 1u);
  if (c.Ending != QUITS) ExpectAnswersAndQuits(session);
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
      {"go infinite\nquit", {}},
      {"go infinite\nisready", {"readyok"}},
  };
  for (const auto& c : cases) {
    int status = -1;
    const std::string out = RunEngine(c.Input, &status);
    EXPECT_EQ(status, 0) << c.Input;
    const std::vector<std::string> lines = SplitLines(out);
    ASSERT_FALSE(lines.empty()) << c.Input;
    EXPECT_EQ(lines.back().substr(0, 9), "bestmove ") << out;
    EXPECT_EQ(LinesStarting(out, "bestmove").size(), 1u) << out;
    std::vector<std::string> poll_lines;
    for (const std::string& line : SplitLines(out))
      if (IsPollAnswer(line)) poll_lines.push_back(line);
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
  const long long sent = SendGoWhenReady(session, "go movetime 500");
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

// A line that a search began to read goes to the command loop once the
// search has ended, never to the next search.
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

// The start of a line that arrives during a search and its end after it:
// the command loop reads the line whole, as if it had come in one piece,
// and the line after it as a line of its own.
struct tSplitCase {
  const char* Name;
  std::string Start;                 // sent during the search
  std::string End;                   // sent after its bestmove
  bool EndOfInput;                   // the input ends after End
  std::vector<std::string> Answers;  // the command loop's, in order
};

std::ostream& operator<<(std::ostream& Out, const tSplitCase& Case) { return Out << Case.Name; }

const tSplitCase kSplitCases[] = {
    {"command_in_two_pieces", "is", "ready\nisready\n", false, {"readyok", "readyok"}},
    {"blanks_and_more_letters", "  isre", "ady now\nisready\n", false, {"readyok", "readyok"}},
    // All but the line end came during the search.
    {"only_the_line_end_after", "isready", "\nisready\n", false, {"readyok", "readyok"}},
    {"only_cr_lf_after", "isready", "\r\nisready\n", false, {"readyok", "readyok"}},
    {"only_a_cr_after", "isready", "\risready\n", false, {"readyok", "readyok"}},
    // Longer than the echo shows.
    {"isready_and_121_characters", "isready " + std::string(121, 'x'), "\nisready\n", false,
     {"readyok", "readyok"}},
    {"isready_and_300_blanks", "isready" + std::string(300, ' '), "\nisready\n", false,
     {"readyok", "readyok"}},
    {"300_blanks_then_isre", std::string(300, ' ') + "isre", "ady\nisready\n", false,
     {"readyok", "readyok"}},
    {"200_characters_then_isready", std::string(200, 'x'), "isready\nisready\n", false, {"readyok"}},
    {"over_the_longest", std::string(kLongestLine + 1, 'x'), "\risready\n", false,
     {kTooLongAnswer, "readyok"}},
    // The input ends in the middle of the line: the line counts as it is,
    // then the engine ends, reading nothing more.
    {"end_of_input_in_a_word", "  isre", "", true, {}},
    {"end_of_input_in_a_long_line", std::string(200, 'x'), "", true, {}},
    {"end_of_input_after_a_command", "isready" + std::string(300, ' '), "", true, {"readyok"}},
    {"end_of_input_over_the_longest", std::string(kLongestLine + 1, 'y'), "", true, {kTooLongAnswer}},
};

class LineSplitAcrossTheEndOfASearch : public testing::TestWithParam<tSplitCase> {};

TEST_P(LineSplitAcrossTheEndOfASearch, IsReadOnceWhole) {
  const tSplitCase& c = GetParam();
  tEngineSession session;
  session.Send("go movetime 400\n");
  ASSERT_NE(session.WaitForLine("info depth 1 ", kPatience), "") << session.Output;
  // A writer of its own: a long start is taken only as fast as the engine reads it.
  std::thread writer([&] { session.Engine.Send(c.Start); });
  ASSERT_NE(session.WaitForLine("bestmove ", kPatience), "") << session.Output;
  writer.join();
  session.Send(c.End);
  if (c.EndOfInput) session.Engine.CloseInput();
  for (const std::string& answer : c.Answers)
    EXPECT_EQ(session.WaitForLine("", kPatience), answer) << session.Output.substr(0, 2000);
  if (c.EndOfInput) {
    EXPECT_EQ(session.Engine.Wait(kPatience), 0) << session.Engine.HowItEnded();
    EXPECT_EQ(session.Rest(0), "");
  } else {
    EXPECT_EQ(session.Rest(300), "");
    ExpectAnswersAndQuits(session);
  }
  EXPECT_EQ(LinesStarting(session.Output, "info \"").size(), 0u) << session.Output.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(GoProcess, LineSplitAcrossTheEndOfASearch, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<tSplitCase>& info) { return info.param.Name; });

// A "position" line begun during a search sets up its position once its end has come.
TEST(GoProcess, PositionLineSplitAcrossTheEndOfASearchSetsItsPosition) {
  std::string line = "position startpos moves";
  for (int i = 0; i < 6; i++) line += " g1f3 g8f6 f3g1 f6g8";
  line += " g1f3";
  ASSERT_EQ(line.size(), 148u);
  tEngineSession session;
  session.Send("go movetime 300\n");
  ASSERT_NE(session.WaitForLine("info depth 1 ", kPatience), "") << session.Output;
  session.Send(line.substr(0, 130));
  ASSERT_NE(session.WaitForLine("bestmove ", kPatience), "") << session.Output;
  session.Send(line.substr(130) + "\ngo depth 1\n");
  const std::string reply = session.WaitForLine("bestmove ", kPatience);
  EXPECT_EQ(LegalReplies("rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1").count(reply), 1u)
      << reply << "\n" << session.Output;
  ExpectAnswersAndQuits(session);
}

// "go infinite" answers only once it is told to, however its search ends:
// a mate found, no legal move, its depth reached, its time up. Meanwhile
// the engine answers as during the search.
TEST(GoProcess, InfiniteSearchWaitsForItsEnd) {
  struct tCase {
    const char* Fen;
    const char* Go;
    const char* Ending;  // "stop", "quit" or "" for the end of input
    const char* Move;  // nullptr: any legal move
  } cases[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go infinite", "stop", "a1a8"},
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go infinite", "quit", "a1a8"},
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go infinite", "", "a1a8"},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "go infinite", "stop", "0000"},
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go infinite depth 2", "stop", "a1a8"},
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go depth 2 infinite", " stop ", "a1a8"},
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go movetime 50 infinite", "quit", "a1a8"},
      // No mate to end the search first: its own time limit ends it.
      {kStartFen, "go movetime 50 infinite", "stop", nullptr},
      {kStartFen, "go infinite movetime 50", "", nullptr},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(std::string(c.Go) + " in " + c.Fen + ", then \"" + c.Ending + "\"");
    tEngineSession session;
    session.Send(std::string("position fen ") + c.Fen + "\n" + c.Go + "\n");
    EXPECT_EQ(session.WaitForLine("bestmove", 1500), "") << session.Output;
    session.Send("isready\nabc\n");
    EXPECT_EQ(session.WaitForLine("readyok", kPatience), "readyok") << session.Output;
    EXPECT_EQ(session.WaitForLine("info \"", kPatience), Echo("abc")) << session.Output;
    EXPECT_EQ(session.WaitForLine("bestmove", 500), "") << session.Output;
    const std::string ending = c.Ending;
    if (ending.empty()) {
      session.Engine.CloseInput();
    } else {
      session.Send(ending + "\n");
    }
    if (ending.find("stop") != std::string::npos) {
      EXPECT_EQ(session.WaitForLine("info stop", kPatience), "info stop command received");
    }
    const std::string reply = session.WaitForLine("bestmove", kPatience);
    if (c.Move != nullptr) {
      EXPECT_EQ(reply, std::string("bestmove ") + c.Move + " ") << session.Output;
    } else {
      EXPECT_EQ(LegalReplies(c.Fen).count(reply), 1u) << reply << "\n" << session.Output;
    }
    EXPECT_EQ(LinesStarting(session.Output, "bestmove").size(), 1u) << session.Output;
    if (ending.find("stop") != std::string::npos) {
      ExpectAnswersAndQuits(session);
    } else {
      EXPECT_EQ(session.Engine.Wait(kPatience), 0) << session.Engine.HowItEnded();
      EXPECT_EQ(session.Rest(0), "");
    }
  }
}

// While "go infinite" waits for its end, lines are read as the command loop
// reads them, up to the same limit and with the same line ends.
TEST(GoProcess, InfiniteWaitReadsLinesToTheLimit) {
  tEngineSession session;
  session.Send("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo infinite\n");
  ASSERT_NE(session.WaitForLine("info depth 1 ", kPatience), "") << session.Output;
  std::thread writer([&] { session.Engine.Send(kLongestIsready + kOverLongIsready + "abc\n"); });
  // The search has ended: the wait reads what comes.
  ASSERT_NE(session.WaitForLine("info hashfull ", kPatience), "") << session.Output.substr(0, 2000);
  EXPECT_EQ(session.WaitForLine("", kPatience), "readyok") << session.Output.substr(0, 2000);
  EXPECT_EQ(session.WaitForLine("", kPatience), kTooLongAnswer) << session.Output.substr(0, 2000);
  EXPECT_EQ(session.WaitForLine("", kPatience), Echo("abc")) << session.Output.substr(0, 2000);
  writer.join();
  EXPECT_EQ(session.Rest(300), "");
  session.Send(std::string(300, ' ') + "stop\n");
  EXPECT_EQ(session.WaitForLine("", kPatience), "info stop command received");
  EXPECT_EQ(session.WaitForLine("", kPatience), "bestmove a1a8 ");
  ExpectAnswersAndQuits(session);
}

// A clock with next to nothing on it, or nothing, or less than nothing (a
// match runner's margin overstepped), bounds the search once either side's
// clock is given other than 0 or the side to move has an increment. A move
// time of 0, and clocks of 0 without increment, are no limit at all.
struct tClockCase {
  const char* Name;
  const char* Moves;  // played from the start position
  const char* Go;
  bool Answers;  // by itself, soon; else only on "stop"
};

std::ostream& operator<<(std::ostream& Out, const tClockCase& Case) { return Out << Case.Go; }

const tClockCase kClockCases[] = {
    {"one_ms_and_increment", "", "go wtime 1 winc 5000", true},
    {"one_ms_each_and_increments", "", "go wtime 1 btime 1 winc 1000 binc 1000", true},
    {"zero_and_increment", "", "go wtime 0 winc 100", true},
    {"one_ms", "", "go wtime 1", true},
    {"zero_against_a_clock", "", "go wtime 0 btime 5000", true},
    {"negative_against_a_clock", "", "go wtime -50 btime 30000", true},
    {"negative_with_zero_increments", "", "go wtime -50 btime 30000 winc 0 binc 0", true},
    {"both_negative", "", "go wtime -1 btime -1", true},
    {"black_negative", " moves e2e4", "go btime -50 wtime 30000", true},
    {"black_zero_against_a_clock", " moves e2e4", "go btime 0 wtime 5000", true},
    {"move_time_zero", "", "go movetime 0", false},
    {"both_zero", "", "go wtime 0 btime 0", false},
    {"zero_alone", "", "go wtime 0", false},
    {"both_zero_with_zero_increments", "", "go wtime 0 btime 0 winc 0 binc 0", false},
    {"both_zero_and_the_other_sides_increment", "", "go wtime 0 btime 0 binc 100", false},
    {"black_both_zero_and_the_other_sides_increment", " moves e2e4", "go btime 0 wtime 0 winc 100", false},
    {"infinite", "", "go infinite", false},
    {"bare", "", "go", false},
};

class ClockAtTheEdge : public testing::TestWithParam<tClockCase> {};

TEST_P(ClockAtTheEdge, AnswersAtOnceOrWaitsForStop) {
  const tClockCase& c = GetParam();
  tEngineSession session;
  session.Send(std::string("position startpos") + c.Moves + "\n");
  const long long sent = SendGoWhenReady(session, c.Go);
  if (c.Answers) {
    // The checked build answers in well under half of this.
    const std::string reply = session.WaitForLine("bestmove ", 1000);
    EXPECT_NE(reply, "") << SteadyMs() - sent << " ms\n" << session.Output;
    const char* fen = *c.Moves ? "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1" : kStartFen;
    EXPECT_EQ(LegalReplies(fen).count(reply), 1u) << reply;
  } else {
    EXPECT_EQ(session.WaitForLine("bestmove", 1500), "") << session.Output;
    session.Send("stop\n");
    EXPECT_EQ(session.WaitForLine("info stop", kPatience), "info stop command received");
    EXPECT_NE(session.WaitForLine("bestmove ", kPatience), "") << session.Output;
  }
  ExpectAnswersAndQuits(session);
}

INSTANTIATE_TEST_SUITE_P(GoProcess, ClockAtTheEdge, testing::ValuesIn(kClockCases),
                         [](const testing::TestParamInfo<tClockCase>& info) { return info.param.Name; });

// A long line arriving during a search is read a piece per poll, so the
// clock is tested as often as ever. What a poll reads bounds how late the
// reply comes after the hard limit: read whole, the line (8 MB, refused
// once its end has come) would hold the reply back for seconds.
TEST(GoProcess, LongLineDoesNotDelayTheClock) {
  tEngineSession session;
  const long long sent = SendGoWhenReady(session, "go movetime 300");
  // A writer of its own: the pipe takes the line only as fast as the engine reads it.
  std::thread writer([&] { session.Engine.Send(std::string(8000000, 'x') + "\n"); });
  const std::string reply = session.WaitForLine("bestmove ", kPatience);
  const long long late = SteadyMs() - sent - 300;
  EXPECT_NE(reply, "") << session.Output;
  // The checked build, polling some 25 times a second, is late by well under this.
  EXPECT_LE(late, 600);
  EXPECT_EQ(session.WaitForLine("", kPatience), kTooLongAnswer) << session.Output.substr(0, 2000);
  writer.join();
  ExpectAnswersAndQuits(session);
  EXPECT_EQ(LinesStarting(session.Output, "readyok").size(), 2u) << session.Output.substr(0, 2000);
}

// The current root move is reported only in a search that has run longer than a second.
TEST(GoProcess, CurrentMoveLinesOnlyAfterOneSecond) {
  tEngineSession session;
  const long long sent = SendGoWhenReady(session, "go movetime 2500");
  int current_moves = 0;
  for (std::string line; (line = session.WaitForLine("", kPatience)).compare(0, 9, "bestmove ") != 0;) {
    ASSERT_NE(line, "") << session.Output;
    if (line.compare(0, 14, "info currmove ") != 0) continue;
    current_moves++;
    EXPECT_GE(SteadyMs() - sent, 1000) << line;
    std::istringstream in(line.substr(14));
    std::string move, key, extra;
    int number = 0;
    EXPECT_TRUE(in >> move >> key >> number && !(in >> extra)) << line;
    EXPECT_EQ(move.size(), 4u) << line;
    EXPECT_EQ(key, "currmovenumber") << line;
    EXPECT_TRUE(number >= 1 && number <= 20) << line;
  }
  EXPECT_GT(current_moves, 0) << session.Output;
  ExpectAnswersAndQuits(session);
}

}  // namespace
