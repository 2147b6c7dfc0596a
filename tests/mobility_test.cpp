#include <gtest/gtest.h>

#include "eval/mobility.h"
#include "position/set_board.h"
#include "tests/mirror_fen.h"

namespace {

struct tMobilityCase {
  const char* Name;
  const char* Fen;
  int Score;  // White minus Black
};

const tMobilityCase MobilityCases[] = {
    // Knights 2 squares (-2 each), bishops and rooks none (-10 each) on both sides.
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0},
    {"knight in the corner", "k7/8/8/8/8/8/8/N6K w - - 0 1", -2},
    {"knight in the centre, enemies on two squares", "k7/8/2p1p3/8/3N4/8/8/7K w - - 0 1", 5},
    {"knight in the centre, own pieces on two squares", "k7/8/8/8/3N4/5P2/4P3/7K w - - 0 1", 3},
    {"free rook", "k7/8/8/8/3R4/8/8/7K w - - 0 1", 7},
    {"free bishop in the centre", "k7/8/8/8/3B4/8/8/7K w - - 0 1", 6},
    {"free bishop in the corner", "k7/8/8/8/8/8/8/B6K w - - 0 1", 0},
    {"bishop facing an enemy piece", "k7/8/8/8/8/8/1p6/B6K w - - 0 1", -7},
    {"bishop facing an own piece", "k7/8/8/8/8/8/1P6/B6K w - - 0 1", -10},
    {"queens, kings and pawns do not count", "4k3/pppppppp/8/8/3Q4/8/PPPPPPPP/4K3 w - - 0 1", 0},
};

TEST(Mobility, CountsReachableSquares) {
  for (const tMobilityCase& c : MobilityCases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(SetBoard(c.Fen));
    EXPECT_EQ(Mobility(), c.Score);
    ASSERT_TRUE(SetBoard(MirrorFen(c.Fen).c_str()));
    EXPECT_EQ(Mobility(), -c.Score);
  }
}

// Black shut in on its starting squares (-44) against freely placed White
// pieces: beyond the bound, and still returned as it is.
TEST(Mobility, CanLieBeyondItsBound) {
  ASSERT_TRUE(SetBoard("rnbqkbnr/pppppppp/8/4N3/2BR4/8/8/4K2R w Kkq - 0 1"));
  EXPECT_EQ(Mobility(), 44 + 4 + 3 + 3 + 1);
}

}  // namespace
