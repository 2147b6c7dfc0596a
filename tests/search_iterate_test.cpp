#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "position/make_move.h"
#include "position/set_board.h"
#include "search/quiescence.h"
#include "search/score.h"
#include "search/search_globals.h"
#include "tests/picker_helpers.h"
#include "tests/play_move.h"
#include "tests/search_positions.h"
#include "tests/search_setup.h"

namespace {

// Either white move is answered by Rc1 mate.
const char kMatedInOne[] = "2r4k/8/8/8/8/P7/1r6/7K w - - 0 1";

std::string LastLine(const std::string& Output) {
  std::string text = Output;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

int Centipawns(const std::string& Score) {
  EXPECT_EQ(Score.rfind("cp ", 0), 0u) << Score;
  return atoi(Score.c_str() + 3);
}

// With a depth limit exactly that many passes run. Each prints a line for
// every root move that raised its best value, so the values of one pass
// rise line by line, and starts with the best move of the pass before;
// the search ends with "info hashfull".
TEST(SearchIterate, DepthLimitRunsExactlyThatManyPasses) {
  for (const char* fen : {START_FEN, kKiwipete, kMiddleGame, kOnlyMove})
    for (const int depth : {1, 2, 3, 5}) {
      SetUpSearch(fen);
      const tIterateRun run = RunIterate(depth);
      EXPECT_EQ(run.Result, depth) << fen;
      const std::vector<tInfoLine> lines = InfoDepthLines(run.Output);
      ASSERT_FALSE(lines.empty());
      int pass = 0, best = 0;
      std::string best_move;
      for (const tInfoLine& line : lines) {
        const std::string move = line.Pv.substr(0, line.Pv.find(' '));
        if (line.Depth != pass) {
          EXPECT_EQ(line.Depth, pass + 1) << fen;
          // The best move of a pass is the first move of the next.
          if (pass > 0) {
            EXPECT_EQ(move, best_move) << fen << " pass " << line.Depth;
          }
          pass = line.Depth;
        } else {
          EXPECT_GT(Centipawns(line.Score), best) << fen;
        }
        best = Centipawns(line.Score);
        best_move = move;
      }
      EXPECT_EQ(pass, depth) << fen;
      EXPECT_EQ(run.Score, best) << fen;
      EXPECT_EQ(best_move, MoveText(run.Best)) << fen;
      if (fen == kOnlyMove) {
        EXPECT_EQ(lines.size(), (size_t)depth) << "one line per pass";
      }
      EXPECT_EQ(LastLine(run.Output).rfind("info hashfull ", 0), 0u) << run.Output;
    }
}

// The lines of the first pass are exactly the record highs of the root
// moves' quiescence values, taken in the picker's order.
TEST(SearchIterate, FirstPassReportsEveryImprovement) {
  for (const char* fen : {START_FEN, kKiwipete, kMiddleGame}) {
    SetUpSearch(fen);
    std::vector<std::string> expected;
    int best = -SCORE_INF;
    for (tMove m : PickAll(GEN_ALL_MOVES)) {
      PlayMove(m);
      const int v = -QuiescenceSearch(0, -SCORE_INF, SCORE_INF, nullptr);
      UndoNextMove();
      if (v > best) {
        best = v;
        expected.push_back(MoveText(m) + " cp " + std::to_string(v));
      }
    }
    SetUpSearch(fen);
    std::vector<std::string> printed;
    for (const tInfoLine& line : InfoDepthLines(RunIterate(1).Output))
      printed.push_back(line.Pv.substr(0, line.Pv.find(' ')) + " " + line.Score);
    EXPECT_EQ(printed, expected) << fen;
  }
}

// The search ends after the first pass whose value is a mate score, for
// either side, with or without a depth limit.
TEST(SearchIterate, MateScoreEndsTheSearch) {
  const struct {
    const char* Fen;
    int Depth;
    const char* Best;
    const char* Score;
  } cases[] = {
      {kMateInOne, 0, "a1a8", "mate 1"}, {kMateInOne, 9, "a1a8", "mate 1"},
      {kMateInTwo, 0, "a1a6", "mate 2"}, {kMateInTwo, 9, "a1a6", "mate 2"},
      {kMatedInOne, 0, "", "mate -1"},
  };
  for (const auto& c : cases) {
    SetUpSearch(c.Fen);
    const tIterateRun run = RunIterate(c.Depth);
    const std::vector<tInfoLine> lines = InfoDepthLines(run.Output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().Score, c.Score) << c.Fen;
    EXPECT_TRUE(IsMateScore(run.Score)) << c.Fen;
    EXPECT_EQ(run.Result, lines.back().Depth) << c.Fen;
    // Every earlier pass ended on a value that is not a mate.
    for (size_t i = 0; i + 1 < lines.size(); i++)
      if (lines[i + 1].Depth != lines[i].Depth) {
        EXPECT_EQ(lines[i].Score.rfind("cp ", 0), 0u) << c.Fen;
      }
    if (*c.Best) {
      EXPECT_EQ(MoveText(run.Best), c.Best) << c.Fen;
    }
  }
}

// Without a depth limit the elapsed time counts as at least 100 ms, so a
// soft limit of 100 ms or less ends the search after its first pass.
TEST(SearchIterate, SmallSoftLimitStopsAfterTheFirstPass) {
  for (const char* fen : {START_FEN, kKiwipete, kOnlyMove})
    for (const u64 limit : {1ull, 50ull, 100ull}) {
      SetUpSearch(fen);
      gSoftLimit = limit;
      const tIterateRun run = RunIterate(0);
      EXPECT_EQ(run.Result, 1) << fen << " " << limit;
      for (const tInfoLine& line : InfoDepthLines(run.Output)) EXPECT_EQ(line.Depth, 1);
      EXPECT_TRUE(IsLegalHere(run.Best)) << fen;
    }
}

// At most 99 passes. A root whose every move draws at once runs them all
// in no time; a stalemated root has no move to search, so its passes cost
// nothing either and it never gets a best move.
TEST(SearchIterate, NinetyNinePassesAtMost) {
  SetUpSearch(kKnightOnly);
  tIterateRun run = RunIterate(0);
  EXPECT_EQ(run.Result, 100);
  EXPECT_EQ(run.Score, 0);
  EXPECT_TRUE(IsLegalHere(run.Best));
  const std::vector<tInfoLine> lines = InfoDepthLines(run.Output);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().Depth, 99);

  SetUpSearch(kStalemated);
  run = RunIterate(0);
  EXPECT_EQ(run.Result, 100);
  EXPECT_EQ(run.Score, 0);
  EXPECT_EQ(run.Best.All, kUntouchedMove.All);
  EXPECT_EQ(run.Output, "info hashfull 0\n");
}

// A root without a legal move: mated ends after one pass with -SCORE_MATE,
// stalemated runs to the depth limit with 0; neither writes a best move.
TEST(SearchIterate, RootWithoutAMove) {
  const struct {
    const char* Fen;
    int Depth, Result, Score;
  } cases[] = {
      {kMated, 0, 1, -SCORE_MATE},
      {kMated, 6, 1, -SCORE_MATE},
      {kStalemated, 6, 6, 0},
      {kStalemated, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SetUpSearch(c.Fen);
    const tIterateRun run = RunIterate(c.Depth);
    EXPECT_EQ(run.Result, c.Result) << c.Fen << " " << c.Depth;
    EXPECT_EQ(run.Score, c.Score) << c.Fen << " " << c.Depth;
    EXPECT_EQ(run.Best.All, kUntouchedMove.All) << c.Fen << " " << c.Depth;
    EXPECT_EQ(run.Output, "info hashfull 0\n");
  }
}

}  // namespace
