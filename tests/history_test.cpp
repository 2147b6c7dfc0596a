#include "search/history.h"

#include <gtest/gtest.h>

#include "tests/assertions_enabled.h"

#include <vector>

#include "movegen/move_gen.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/set_board.h"
#include "search/killers.h"

namespace {

// Moves a1-a2, a1-a3, ... so that each has its own history entry.
tMove NthMove(int i) { return MakeMove(0, 16 * (1 + i % 7) + i / 7, MOVE_TYPE_SIMPLE); }

class HistoryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SetBoard(START_FEN));
    HistoryClear();
  }
  void TearDown() override {
    gMoveIx = CURRENT.StartIx;
    HistoryClear();
  }

  // Pushes one move per value with that history value, orders them and
  // returns the values in their new order.
  std::vector<int> Order(const std::vector<int>& Values) {
    const int ix = gMoveIx;
    for (size_t i = 0; i < Values.size(); i++) {
      gHistory[0][SQ64(NthMove((int)i).To)] = Values[i];
      PushMove(NthMove((int)i));
    }
    HistoryOrder(ix, (int)Values.size());
    std::vector<int> result;
    for (size_t k = 0; k < Values.size(); k++) {
      EXPECT_EQ(gHistoryValue[k], HistoryGetValue(gMoveStack[ix + k])) << k;
      result.push_back(HistoryGetValue(gMoveStack[ix + k]));
    }
    return result;
  }
};

TEST_F(HistoryTest, OrdersTheFirstFivePositionsOnly) {
  struct {
    std::vector<int> values, ordered;
  } cases[] = {
      {{7, 9, 9, 3}, {9, 9, 7, 3}},
      {{5, 5, 5, 5, 5, 5, 9}, {9, 5, 5, 5, 5, 5, 5}},
      {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}},
      {{4}, {4}},
      {{}, {}},
      // Past the fifth position nothing is sorted.
      {{0, 0, 0, 0, 0, 1, 2, 3}, {3, 2, 1, 0, 0, 0, 0, 0}},
      {{1, 1, 1, 1, 1, 0, 5, 3}, {5, 3, 1, 1, 1, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    gMoveIx = CURRENT.StartIx;
    HistoryClear();
    EXPECT_EQ(Order(c.values), c.ordered);
  }
}

// Of equal values the earliest wins, and a swap can carry a move far back.
TEST_F(HistoryTest, EqualValuesKeepTheirOrder) {
  const int ix = gMoveIx;
  Order({7, 9, 9, 3});
  EXPECT_EQ(gMoveStack[ix].All, NthMove(1).All);
  EXPECT_EQ(gMoveStack[ix + 1].All, NthMove(2).All);
  EXPECT_EQ(gMoveStack[ix + 2].All, NthMove(0).All);
  EXPECT_EQ(gMoveStack[ix + 3].All, NthMove(3).All);

  gMoveIx = CURRENT.StartIx;
  HistoryClear();
  Order({5, 5, 5, 5, 5, 5, 9});
  EXPECT_EQ(gMoveStack[ix].All, NthMove(6).All);
  EXPECT_EQ(gMoveStack[ix + 6].All, NthMove(0).All);
}

TEST_F(HistoryTest, UpdateHalvesTheTableOnlyAboveTheLimit) {
  const tMove m = NthMove(0);
  const tMove other = NthMove(1);
  HistoryUpdate(other, 7);
  HistoryUpdate(m, 10000);
  EXPECT_EQ(HistoryGetValue(m), 10000);
  EXPECT_EQ(HistoryGetValue(other), 7);

  HistoryClear();
  HistoryUpdate(other, 1);
  HistoryUpdate(m, 10001);
  EXPECT_EQ(HistoryGetValue(m), 5000);
  EXPECT_EQ(HistoryGetValue(other), 0);

  // Halving happens once per update, so a huge bonus stays above the limit.
  HistoryClear();
  HistoryUpdate(m, 1000000);
  EXPECT_EQ(HistoryGetValue(m), 500000);
}

TEST_F(HistoryTest, SetBoardClearsTheTable) {
  HistoryUpdate(NthMove(3), 77);
  ASSERT_TRUE(SetBoard(START_FEN));
  EXPECT_EQ(HistoryGetValue(NthMove(3)), 0);
}

TEST(Killers, Update) {
  ASSERT_TRUE(SetBoard(START_FEN));
  const tMove a = MakeMove(6, 37, MOVE_TYPE_SIMPLE);
  const tMove b = MakeMove(1, 34, MOVE_TYPE_SIMPLE);
  const tMove m = MakeMove(20, 52, MOVE_TYPE_DOUBLE_PAWN);
  struct {
    tMove killer1, killer2, move, after1, after2;
  } cases[] = {
      {a, b, a, a, b},  // the current first killer changes nothing
      {a, b, m, m, a},  // a new move pushes the first killer down
      {a, b, b, b, a},  // the second killer swaps with the first
      {{0}, {0}, m, m, {0}},
  };
  for (const auto& c : cases) {
    CURRENT.Killer1 = c.killer1;
    CURRENT.Killer2 = c.killer2;
    KillerUpdate(c.move);
    EXPECT_EQ(CURRENT.Killer1.All, c.after1.All);
    EXPECT_EQ(CURRENT.Killer2.All, c.after2.All);
  }
  ASSERT_TRUE(SetBoard(START_FEN));
  EXPECT_EQ(CURRENT.Killer1.All, 0u);
  EXPECT_EQ(CURRENT.Killer2.All, 0u);
}

// The reports name the expressions exactly as the contracts state them.
TEST(HistoryDeathTest, ContractsAreAsserted) {
  SKIP_WITHOUT_ASSERTIONS();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_TRUE(SetBoard(START_FEN));
  tMove none;
  none.All = 0;
  EXPECT_DEATH(HistoryUpdate(none, 1), "Move\\.All != 0");
  EXPECT_DEATH(HistoryGetValue(none), "Move\\.All != 0");
  EXPECT_DEATH(HistoryOrder(gMoveIx, 1), "NrMoves == \\(gMoveIx - Ix\\)");
  EXPECT_DEATH(
      {
        CURRENT.Killer1 = CURRENT.Killer2 = NthMove(2);
        KillerUpdate(NthMove(2));
      },
      "\\(gBoardState\\[gPlyIx\\]\\)\\.Killer1\\.All != "
      "\\(gBoardState\\[gPlyIx\\]\\)\\.Killer2\\.All");
}

}  // namespace
