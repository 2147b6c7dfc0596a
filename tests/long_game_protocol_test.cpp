#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine_process.h"
#include "tests/long_games.h"

namespace {

// 2,000 plies: as one line some 10,000 characters, past what a line of
// 9,999 characters would hold.
const std::vector<std::string>& Game() {
  static const std::vector<std::string> game = RandomLongGame(2000, 3);
  return game;
}

TEST(LongGameOverPipes, WholeGameAsOneLine) {
  const std::string line = "position startpos " + MovesLine(Game(), Game().size()) + "\n";
  ASSERT_GT(line.size(), 9999u);
  EngineProcess engine;
  engine.Send(line + "isready\n");
  EXPECT_EQ(engine.ReadUntilLine("readyok", 60000), "readyok\n");
  engine.Send("quit\n");
  EXPECT_EQ(engine.Wait(10000), 0);
}

// As a GUI sends it: the whole game so far again before every move.
TEST(LongGameOverPipes, GameAsGrowingLines) {
  EngineProcess engine;
  for (size_t plies = 1; plies <= Game().size(); plies++)
    engine.Send("position startpos " + MovesLine(Game(), plies) + "\n");
  engine.Send("isready\n");
  EXPECT_EQ(engine.ReadUntilLine("readyok", 120000), "readyok\n");
  engine.Send("quit\n");
  EXPECT_EQ(engine.Wait(10000), 0);
}

}  // namespace
