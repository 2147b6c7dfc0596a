#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "tests/engine_process.h"
#include "tests/long_games.h"
#include "tests/play_move.h"
#include "tests/position_text.h"
#include "tests/reference_moves.h"
#include "uci/position_command.h"

namespace {

std::set<std::string> LegalMoveTexts() {
  std::set<std::string> texts;
  for (tMove m : ReferenceLegalMoves()) texts.insert(MoveText(m));
  return texts;
}

// 2,000 plies, with the legal moves of every position on the way: as one
// line some 10,000 characters, past what a line of 9,999 characters holds.
struct tLongGame {
  std::vector<std::string> Moves;
  std::vector<std::set<std::string>> Legal;  // [k]: after the first k moves
};

const tLongGame& Game() {
  static const tLongGame game = [] {
    tLongGame g;
    g.Moves = RandomLongGame(2000, 3);
    PositionCommand("startpos");
    g.Legal.push_back(LegalMoveTexts());
    for (const std::string& move : g.Moves) {
      PositionCommand(("moves " + move).c_str());
      g.Legal.push_back(LegalMoveTexts());
    }
    return g;
  }();
  return game;
}

// The score of the last "info depth" line in centipawns, a mate as +-100000.
int LastScore(const std::string& Output) {
  const size_t line = Output.rfind("info depth ");
  const size_t at = Output.find(" score ", line);
  if (line == std::string::npos || at == std::string::npos) return INT32_MIN;
  if (Output.compare(at, 12, " score mate ") == 0)
    return atoi(Output.c_str() + at + 12) > 0 ? 100000 : -100000;
  return atoi(Output.c_str() + at + 10);
}

std::string Search(EngineProcess& Engine, const std::string& Lines) {
  Engine.Send(Lines);
  return Engine.ReadUntilLineStarting("bestmove ", 120000);
}

TEST(LongGameOverPipes, WholeGameAsOneLineThenASearch) {
  const std::string line = "position startpos " + MovesLine(Game().Moves, Game().Moves.size());
  ASSERT_GT(line.size(), 9999u);
  EngineProcess engine;
  const std::string out = Search(engine, line + "\ngo depth 4\n");
  EXPECT_EQ(out.find("info string"), std::string::npos) << out;
  EXPECT_EQ(Game().Legal.back().count(BestMove(out)), 1u) << out;
  engine.Send("quit\n");
  EXPECT_EQ(engine.Wait(10000), 0);
}

// As a GUI plays: the whole game so far again before every move, and a
// short search of each position.
TEST(LongGameOverPipes, GameAsGrowingLinesWithASearchAfterEach) {
  EngineProcess engine;
  for (size_t plies = 1; plies <= Game().Moves.size(); plies++) {
    const std::string out =
        Search(engine, "position startpos " + MovesLine(Game().Moves, plies) + "\ngo depth 2\n");
    ASSERT_EQ(Game().Legal[plies].count(BestMove(out)), 1u) << "after " << plies << " plies\n"
                                                             << out;
  }
  engine.Send("quit\n");
  EXPECT_EQ(engine.Wait(10000), 0);
}

// White's queen and Black's lone king go to and fro for some 1,400 plies;
// then White's pawn moves and the game goes on with an ending. The position
// reached, with Black to move, is searched by the engine over the pipes.
std::string QueenGame(const std::vector<std::string>& Moves) {
  return "fen 7k/8/8/8/8/8/P7/1K1Q4 w - - 0 1 " + MovesLine(Moves, Moves.size());
}

std::vector<std::string> QueenShuffle(int Cycles) {
  std::vector<std::string> moves;
  for (int cycle = 0; cycle < Cycles; cycle++)
    for (const char* move : {"d1d2", "h8g8", "d2d1", "g8h8"}) moves.push_back(move);
  moves.push_back("a2a3");
  return moves;
}

// Each of Black's three king moves out of the corner and back, twice: every
// move of Black's at the end leads to a position for the third time.
std::vector<std::string> RepetitionEnding() {
  std::vector<std::string> moves;
  for (const std::string to : {"g8", "g7", "h7"})
    for (int twice = 0; twice < 2; twice++)
      for (const std::string& move : {"h8" + to, std::string("d1d2"), to + "h8", std::string("d2d1")})
        moves.push_back(move);
  return moves;
}

// A hundred plies of quiet king and queen moves that never bring back a
// position and never leave a capture to make: every move of Black's at the
// end makes the hundred and first reversible ply.
std::vector<std::string> FiftyMoveEnding(const std::vector<std::string>& Before) {
  PositionCommand(QueenGame(Before).c_str());
  std::mt19937 random(5);
  std::set<u64> seen{CURRENT.Signature};
  const auto usable = [&](tMove m) {
    if (m.Type != MOVE_TYPE_SIMPLE) return false;
    PlayMove(m);
    const std::vector<tMove> replies = ReferenceLegalMoves();
    const bool ok = !seen.count(CURRENT.Signature) && !replies.empty() &&
                    std::none_of(replies.begin(), replies.end(),
                                 [](tMove r) { return r.Type == MOVE_TYPE_CAPT; });
    UndoNextMove();
    return ok;
  };
  std::vector<std::string> moves;
  while (moves.size() < 100) {
    std::vector<tMove> legal = ReferenceLegalMoves();
    std::shuffle(legal.begin(), legal.end(), random);
    const auto next = std::find_if(legal.begin(), legal.end(), usable);
    if (next == legal.end()) {
      ADD_FAILURE() << "no quiet way on from " << CurrentFen();
      break;
    }
    moves.push_back(MoveText(*next));
    PositionCommand(("moves " + moves.back()).c_str());
    seen.insert(CURRENT.Signature);
  }
  return moves;
}

// Black, a queen down, is saved by the draw: every move scores 0, with the
// game's compactions falling anywhere before or inside the ending. The same
// position set up afresh, with no history and a clock of 0, is lost. Each
// search starts with an empty table, so no score comes from an earlier one.
TEST(LongGameOverPipes, DrawsLateInALongGameScoreZero) {
  const struct {
    const char* Name;
    std::vector<std::string> Ending;
  } cases[] = {{"threefold repetition", RepetitionEnding()},
               {"fifty-move rule", FiftyMoveEnding(QueenShuffle(350))}};
  EngineProcess engine;
  for (const auto& c : cases) {
    for (int cycles = 350; cycles < 390; cycles++) {
      std::vector<std::string> moves = QueenShuffle(cycles);
      moves.insert(moves.end(), c.Ending.begin(), c.Ending.end());
      const std::string out = Search(engine, "setoption name Hash value 1\nposition " +
                                                 QueenGame(moves) + "\ngo depth 4\n");
      EXPECT_EQ(LastScore(out), 0) << c.Name << " after " << moves.size() << " plies\n" << out;
    }
    std::vector<std::string> moves = QueenShuffle(350);
    moves.insert(moves.end(), c.Ending.begin(), c.Ending.end());
    PositionCommand(QueenGame(moves).c_str());
    ASSERT_EQ(gColor, BLACK) << c.Name;
    std::string fresh = CurrentFen();
    fresh.replace(fresh.rfind(' ', fresh.size() - 3), std::string::npos, " 0 1");
    const std::string out =
        Search(engine, "setoption name Hash value 1\nposition fen " + fresh + "\ngo depth 4\n");
    EXPECT_LT(LastScore(out), -300) << c.Name << "\n" << out;
  }
  engine.Send("quit\n");
  EXPECT_EQ(engine.Wait(10000), 0);
}

// Every value leaves a table the search can use, the clamped ones included.
TEST(LongGameOverPipes, SearchAfterEverySizeOfTheTable) {
  EngineProcess engine;
  PositionCommand("startpos moves e2e4");
  const std::set<std::string> legal = LegalMoveTexts();
  for (const char* value : {"1", "1000", "0", "-5", "5000", "99999999"}) {
    const std::string out = Search(engine, std::string("setoption name Hash value ") + value +
                                               "\nposition startpos moves e2e4\ngo depth 3\n");
    EXPECT_EQ(legal.count(BestMove(out)), 1u) << value << "\n" << out;
  }
  engine.Send("quit\n");
  EXPECT_EQ(engine.Wait(10000), 0);
}

}  // namespace
