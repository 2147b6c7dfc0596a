// Refereed games: the referee's rules, the referee catching a faulty
// engine, and a few short games of the engine at fast clocks, a move time
// and a depth, with assertions and sanitizers on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game_harness.h"
#include "tests/game_referee.h"

namespace {

std::string TallyText(const tTally& Tally) {
  char* text = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  Tally.Print(out);
  fclose(out);
  std::string s(text, size);
  free(text);
  return s;
}

std::vector<std::string> Words(const std::string& Text) {
  std::vector<std::string> words;
  size_t at = 0;
  while ((at = Text.find_first_not_of(' ', at)) != std::string::npos) {
    const size_t end = Text.find(' ', at);
    words.push_back(Text.substr(at, end - at));
    at = end;
  }
  return words;
}

struct tEndCase {
  const char* Name;
  const char* Fen;  // "" for the start position
  const char* Moves;
  tGameEnd End;
};

const tEndCase kEndCases[] = {
    {"fools_mate", "", "f2f3 e7e5 g2g4 d8h4", tGameEnd::Checkmate},
    {"one_move_before_mate", "", "f2f3 e7e5 g2g4", tGameEnd::None},
    {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "", tGameEnd::Stalemate},
    {"start_position_a_third_time", "", "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8",
     tGameEnd::Repetition},
    {"start_position_a_second_time", "", "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1", tGameEnd::None},
    // The first occurrence could be answered by an e.p. capture, so it is
    // another position: the third occurrence comes four plies later.
    {"ep_right_makes_another_position", "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1",
     "e2e4 e8d8 e1d1 d8e8 d1e1 e8d8 e1d1 d8e8 d1e1", tGameEnd::None},
    {"ep_right_makes_another_position_third", "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1",
     "e2e4 e8d8 e1d1 d8e8 d1e1 e8d8 e1d1 d8e8 d1e1 e8d8 e1d1 d8e8 d1e1", tGameEnd::Repetition},
    {"hundredth_reversible_ply", "7k/8/8/8/8/8/R7/K7 w - - 99 60", "a1b1", tGameEnd::FiftyMoves},
    {"pawn_move_on_the_hundredth_ply", "7k/8/8/8/8/P7/R7/K7 w - - 99 60", "a3a4", tGameEnd::None},
    {"mate_on_the_hundredth_ply", "7k/8/6K1/8/8/8/8/R7 w - - 99 60", "a1a8", tGameEnd::Checkmate},
    {"kings_alone", "8/8/3k4/8/8/3K4/8/8 w - - 0 1", "", tGameEnd::Material},
    {"king_and_knight", "8/8/3k4/8/8/3K4/8/6N1 w - - 0 1", "", tGameEnd::Material},
    {"last_pawn_taken", "8/8/3k4/8/3p4/3K4/8/8 w - - 0 1", "d3d4", tGameEnd::Material},
    {"bishops_on_one_colour", "8/2b5/3k4/8/8/3K4/8/2B5 w - - 0 1", "", tGameEnd::Material},
    {"bishops_on_both_colours", "8/3b4/3k4/8/8/3K4/8/2B5 w - - 0 1", "", tGameEnd::None},
    {"two_knights", "8/8/3k4/8/8/3K4/8/5NN1 w - - 0 1", "", tGameEnd::None},
    {"knight_against_knight", "8/6n1/3k4/8/8/3K4/8/6N1 w - - 0 1", "", tGameEnd::None},
};

void PrintTo(const tEndCase& Case, std::ostream* Out) { *Out << Case.Name; }

class RefereeEnds : public testing::TestWithParam<tEndCase> {};

TEST_P(RefereeEnds, JudgesTheGame) {
  const tEndCase& c = GetParam();
  tRefereeBoard board(c.Fen);
  for (const std::string& move : Words(c.Moves)) ASSERT_TRUE(board.Play(move)) << move;
  EXPECT_EQ(GameEndName(board.End()), std::string(GameEndName(c.End))) << board.Fen();
}

INSTANTIATE_TEST_SUITE_P(GameHarness, RefereeEnds, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<tEndCase>& info) { return info.param.Name; });

TEST(GameHarness, RefereeTellsLegalMovesAndTheirLine) {
  tRefereeBoard board;
  for (const char* move : {"e7e5", "e2e5", "e1g1", "a1a1", ""}) EXPECT_FALSE(board.Play(move)) << move;
  EXPECT_TRUE(board.IsLegalForTheOtherSide("e7e5"));
  EXPECT_FALSE(board.IsLegalForTheOtherSide("e2e4"));
  ASSERT_TRUE(board.Play("e2e4"));
  EXPECT_EQ(board.PositionLine(), "position startpos moves e2e4");
  // A promotion needs its letter.
  tRefereeBoard promotion("8/4P3/8/8/8/k7/8/K7 w - - 0 1");
  EXPECT_FALSE(promotion.Play("e7e8"));
  EXPECT_TRUE(promotion.Play("e7e8n"));
  EXPECT_EQ(promotion.PositionLine(), "position fen 8/4P3/8/8/8/k7/8/K7 w - - 0 1 moves e7e8n");
}

// Engines that go wrong in one way each, as shell scripts: the referee must
// count that fault and no other.
struct tFakeCase {
  const char* Name;
  const char* Answer;  // the script's reply to "go"
  tLimit Limit;
  std::vector<long long tTally::*> Counted;  // each is 1, every other fault 0
  const char* Shows = "";                    // a text the tally shows
};

const tFakeCase kFakeCases[] = {
    {"sound", "echo 'info depth 1'; echo 'bestmove e2e4 '", tLimit::Depth, {}},
    {"illegal_move", "echo 'bestmove e2e5 '", tLimit::Depth, {&tTally::IllegalMoves}},
    {"move_of_the_other_side", "echo 'bestmove e7e5 '", tLimit::Depth, {&tTally::IllegalMoves},
     "(a move of the side not to move)"},
    {"no_trailing_blank", "echo 'bestmove e2e4'", tLimit::Depth, {&tTally::StrayLines}},
    {"two_bestmoves", "echo 'bestmove e2e4 '; echo 'bestmove d2d4 '", tLimit::Depth,
     {&tTally::ExtraBestMoves}},
    {"output_after_bestmove", "echo 'bestmove e2e4 '; echo 'info hashfull 0'", tLimit::Depth,
     {&tTally::OutputAfterBestMove}},
    {"stray_line", "echo 'readyok'; echo 'bestmove e2e4 '", tLimit::Depth, {&tTally::StrayLines}},
    {"standard_error", "echo 'assertion failed' >&2; echo 'bestmove e2e4 '", tLimit::Depth,
     {&tTally::StderrReports}},
    {"exits_in_the_search", "exit 1", tLimit::Depth,
     {&tTally::MissingBestMoves, &tTally::Crashes}},
    {"never_answers", "sleep 3", tLimit::Depth, {&tTally::MissingBestMoves, &tTally::Hangs}},
    {"beyond_the_move_time", "sleep 0.5; echo 'bestmove e2e4 '", tLimit::MoveTime,
     {&tTally::Overruns}},
    // The clock is empty but for the increment: the engine's own allotment
    // gives a hard limit of 1 ms, and the search is timed against it.
    {"answers_at_once_on_an_empty_clock", "echo 'bestmove e2e4 '", tLimit::Clock, {},
     "timed searches 1, time overruns 0"},
    // Answers only to "stop": the flag falls and the referee sends it.
    {"waits_for_stop", "read -r stop; echo 'bestmove e2e4 '", tLimit::Clock, {},
     "loss on time 1"},
};

void PrintTo(const tFakeCase& Case, std::ostream* Out) { *Out << Case.Name; }

class RefereeCatches : public testing::TestWithParam<tFakeCase> {};

TEST_P(RefereeCatches, TheFaultOfAFakeEngine) {
  const tFakeCase& c = GetParam();
  // One script per process: test runs of other builds may share the folder.
  const std::string path =
      testing::TempDir() + "quelm_fake_" + std::to_string(getpid()) + "_" + c.Name + ".sh";
  {
    std::ofstream script(path);
    script << "#!/bin/sh\n"
              "while read -r line; do\n"
              "  case \"$line\" in\n"
              "    uci) echo uciok ;;\n"
              "    isready) echo readyok ;;\n"
              "    go*) " << c.Answer << " ;;\n"
              "    quit) exit 0 ;;\n"
              "  esac\n"
              "done\n";
  }
  ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  tMatchSettings settings;
  settings.Engine = path;
  settings.Limit = c.Limit;
  settings.Time = 0;
  settings.Increment = 100;
  settings.MoveTime = 100;
  settings.OpeningPlies = 0;
  settings.MaxPlies = 1;  // the fake knows one move
  settings.MarginMs = 200;
  settings.PatienceMs = 1000;
  tTally tally;
  PlayMatch(settings, 1, tally);
  unlink(path.c_str());
  for (long long tTally::*field : c.Counted) EXPECT_EQ(tally.*field, 1) << TallyText(tally);
  EXPECT_EQ(tally.Faults(), (long long)c.Counted.size()) << TallyText(tally);
  EXPECT_EQ(tally.Games, 1);
  EXPECT_NE(TallyText(tally).find(c.Shows), std::string::npos) << TallyText(tally);
}

INSTANTIATE_TEST_SUITE_P(GameHarness, RefereeCatches, testing::ValuesIn(kFakeCases),
                         [](const testing::TestParamInfo<tFakeCase>& info) { return info.param.Name; });

// The engine of this build, the checked one: short games to their end.
struct tGameCase {
  const char* Name;
  tMatchSettings Settings;
  int Games;
};

tMatchSettings Games(tLimit Limit, int Processes, int MaxPlies) {
  tMatchSettings s;
  s.Limit = Limit;
  s.Processes = Processes;
  s.Time = 2000;
  s.Increment = 20;
  s.MoveTime = 50;
  s.Depth = 4;
  s.MaxPlies = MaxPlies;
  // The checked build polls some ten times less often than the release
  // build, and the machine may be loaded; a search that ignores its limit
  // still overruns by far more.
  s.MarginMs = 3000;
  s.PatienceMs = 60000;
  return s;
}

const tGameCase kGameCases[] = {
    {"fast_clock_one_process", Games(tLimit::Clock, 1, 300), 2},
    {"fast_clock_two_processes", Games(tLimit::Clock, 2, 300), 2},
    {"move_time", Games(tLimit::MoveTime, 1, 60), 1},
    {"depth", Games(tLimit::Depth, 2, 80), 1},
};

void PrintTo(const tGameCase& Case, std::ostream* Out) { *Out << Case.Name; }

class CheckedEngineGames : public testing::TestWithParam<tGameCase> {};

TEST_P(CheckedEngineGames, EndWithoutAFault) {
  const tGameCase& c = GetParam();
  tTally tally;
  PlayMatch(c.Settings, c.Games, tally);
  EXPECT_EQ(tally.Games, c.Games) << TallyText(tally);
  EXPECT_EQ(tally.Faults(), 0) << TallyText(tally);
  EXPECT_EQ(tally.LossesOnTime, 0) << TallyText(tally);
  EXPECT_EQ(tally.Aborted, 0) << TallyText(tally);
  EXPECT_GT(tally.Plies, 0) << TallyText(tally);
}

INSTANTIATE_TEST_SUITE_P(GameHarness, CheckedEngineGames, testing::ValuesIn(kGameCases),
                         [](const testing::TestParamInfo<tGameCase>& info) { return info.param.Name; });

}  // namespace
