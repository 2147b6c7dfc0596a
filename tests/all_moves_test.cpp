#include <gtest/gtest.h>

#include <vector>

#include "movegen/all_moves.h"
#include "movegen/move_gen.h"
#include "position/set_board.h"
#include "tests/picker_helpers.h"

namespace {

TEST(AllMoves, CountsAndOrder) {
  const struct {
    const char* fen;
    int count;
  } cases[] = {
      {START_FEN, 20},
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 0},  // mated
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0},                                 // stalemate
      // The most legal moves a game can reach.
      {"R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", 218},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SetBoard(c.fen)) << c.fen;
    tMove sentinel;
    sentinel.All = 0xDEAD;
    std::vector<tMove> moves(MAX_MOVES, sentinel);
    int n = -1;
    GenerateAllMoves(moves.data(), n);
    ASSERT_EQ(n, c.count) << c.fen;
    // The picker's work space is not the element after the last move.
    EXPECT_EQ(moves[n].All, sentinel.All) << c.fen;
    moves.resize(n);
    // In the picker's order.
    EXPECT_EQ(MovesText(moves), PickAllText(GEN_ALL_MOVES)) << c.fen;
  }
}

}  // namespace
