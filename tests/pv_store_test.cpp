#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "search/pv_store.h"

namespace {

const tMove kE2E4 = MakeMove(0x14, 0x34, MOVE_TYPE_DOUBLE_PAWN);
const tMove kE7E5 = MakeMove(0x64, 0x44, MOVE_TYPE_DOUBLE_PAWN);
const tMove kG1F3 = MakeMove(0x06, 0x25, MOVE_TYPE_SIMPLE);

class PvStore : public testing::Test {
 protected:
  void SetUp() override { PvInit(); }
  void TearDown() override { PvInit(); }
};

TEST_F(PvStore, FreedNodeIsHandedOutFirstAgain) {
  EXPECT_EQ(PvAdd(0, kE2E4), 1);
  EXPECT_EQ(gPvFree, 2);
  PvFree(1);
  EXPECT_EQ(gPvFree, 1);
  EXPECT_EQ(PvAdd(0, kE7E5), 1);
  EXPECT_EQ(gPv[1].Move.All, kE7E5.All);
  EXPECT_EQ(gPv[1].Next, 0);
}

TEST_F(PvStore, AddPutsTheMoveInFrontAndFreeKeepsListOrder) {
  int b = PvAdd(0, kE7E5);
  int a = PvAdd(b, kE2E4);
  EXPECT_EQ(gPv[a].Move.All, kE2E4.All);
  EXPECT_EQ(gPv[a].Next, b);
  EXPECT_EQ(gPv[b].Move.All, kE7E5.All);
  EXPECT_EQ(gPv[b].Next, 0);

  PvFree(a);
  EXPECT_EQ(gPvFree, a);
  EXPECT_EQ(gPv[a].Next, b);
  EXPECT_EQ(gPv[b].Next, 3);  // then the nodes never handed out
  PvAssertAllFree();
  // The empty list still reads as no move.
  EXPECT_EQ(gPv[0].Move.All, 0u);
}

TEST_F(PvStore, FreeOfTheEmptyListChangesNothing) {
  int list = PvAdd(0, kG1F3);
  int free = gPvFree;
  PvFree(0);
  EXPECT_EQ(gPvFree, free);
  EXPECT_EQ(gPv[list].Next, 0);
  PvFree(list);
}

TEST_F(PvStore, InitFreesLeakedNodes) {
  PvAdd(PvAdd(0, kE7E5), kE2E4);
  PvInit();
  EXPECT_EQ(gPvFree, 1);
  PvAssertAllFree();
}

TEST_F(PvStore, AllButTheLastFreeNodeCanBeInUse) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out";
#endif
  int list = 0;
  for (int i = 0; i < 9998; i++) list = PvAdd(list, kE2E4);
  EXPECT_EQ(gPvFree, 9999);
  EXPECT_DEATH(PvAdd(list, kE2E4), "gPvFree != 0");
  PvFree(list);
  PvAssertAllFree();
}

struct tPvFault {
  const char* Name;
  std::function<void()> Run;
  const char* Assertion;
};

TEST_F(PvStore, FaultsAreAsserted) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out";
#endif
  const char* index = "\\(Index >= 0\\) && \\(Index < 10000\\)";
  const tPvFault cases[] = {
      {"add to a negative index", [] { PvAdd(-1, kE2E4); }, index},
      {"add to an index past the pool", [] { PvAdd(10000, kE2E4); }, index},
      {"free a negative index", [] { PvFree(-1); }, index},
      {"free an index past the pool", [] { PvFree(10000); }, index},
      {"a leaked node", [] { PvAdd(0, kE2E4); PvAssertAllFree(); }, "n == \\(10000 - 1\\)"},
  };
  for (const tPvFault& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_DEATH(c.Run(), c.Assertion);
  }
}

}  // namespace
