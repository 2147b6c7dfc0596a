/*
 * Checks the pool of nodes that holds lines of moves, and the info line printed from such a line.
 * Lists are indices into gPv linked through Next, 0 ends a list, and the unused nodes form one
 * more list headed by gPvFree. The first tests move nodes between the two kinds of list and read
 * the links directly. The InfoLine tests build a list, set the globals that the printed figures
 * come from, capture standard output and compare the whole text.
 */
#include <gtest/gtest.h>

#include "tests/assertions_enabled.h"

#include <functional>
#include <string>

#include "position/set_board.h"
#include "search/clock.h"
#include "search/hash_table.h"
#include "search/pv_print.h"
#include "search/pv_store.h"
#include "search/search_globals.h"
#include "uci/print.h"

namespace {

const tMove kE2E4 = MakeMove(0x14, 0x34, MOVE_TYPE_DOUBLE_PAWN);
const tMove kE7E5 = MakeMove(0x64, 0x44, MOVE_TYPE_DOUBLE_PAWN);
const tMove kG1F3 = MakeMove(0x06, 0x25, MOVE_TYPE_SIMPLE);

// PvInit before each test makes node 1 the first one handed out, which the literal indices in the
// tests rely on.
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

  // Here b is 1 and a is 2, so the free list becomes 2, 1, 3: the freed list goes in front whole,
  // its own links unchanged.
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

// SetBoard empties the store as PvInit does, so an index kept from before a new position no longer
// owns its nodes.
TEST_F(PvStore, SetUpFreesLeakedNodes) {
  PvAdd(PvAdd(0, kE7E5), kE2E4);
  ASSERT_TRUE(SetBoard(START_FEN));
  EXPECT_EQ(gPvFree, 1);
  PvAssertAllFree();
}

TEST_F(PvStore, AllButTheLastFreeNodeCanBeInUse) {
  SKIP_WITHOUT_ASSERTIONS();
  int list = 0;
  // Nodes 1 to 9999 can be handed out, so 9998 adds leave just node 9999 free. Taking that one as
  // well trips the assertion that gPvFree is not 0. The failing add dies in the child process of
  // EXPECT_DEATH, so list is still whole for the PvFree after it.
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
  SKIP_WITHOUT_ASSERTIONS();
  // EXPECT_DEATH matches a regular expression, hence the escaped parentheses.
  const char* index = "\\(Index >= 0\\) && \\(Index < 10000\\)";
  const tPvFault cases[] = {
      {"add to a negative index", [] { PvAdd(-1, kE2E4); }, index},
      {"add to an index past the pool", [] { PvAdd(10000, kE2E4); }, index},
      {"free a negative index", [] { PvFree(-1); }, index},
      {"free an index past the pool", [] { PvFree(10000); }, index},
      {"a leaked node", [] { PvAdd(0, kE2E4); PvAssertAllFree(); }, "n == \\(10000 - 1\\)"},
      {"print the empty list", [] { PvPrint(0, 1, 0); }, "Pv > 0"},
  };
  for (const tPvFault& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_DEATH(c.Run(), c.Assertion);
  }
}

// Reads the info line with the search started Elapsed ms before the print.
class InfoLine : public PvStore {
 protected:
  void SetUp() override {
    PvStore::SetUp();
    gSilent = 0;
    gNodes = 10000;
    gQNodes = 2345;
    gSelDepth = 9;
    HashSetSize(16000000);
    gHashFullCount = 3000;  // 3 thousandths of 999,996 entries
  }
  void TearDown() override {
    gSilent = 1;
    gNodes = gQNodes = 0;
    gSelDepth = 0;
    gHashFullCount = 0;
    PvStore::TearDown();
  }

  // The clock is read before and after the print; only a print within one
  // millisecond has a known elapsed time, so the others are repeated.
  static std::string PrintLine(int Pv, int Depth, int Value, u64 Elapsed) {
    for (int attempt = 0; attempt < 1000; attempt++) {
      testing::internal::CaptureStdout();
      u64 before = GetTime();
      gStartTime = before - Elapsed;
      PvPrint(Pv, Depth, Value);
      u64 after = GetTime();
      // The capture is ended on every attempt, kept or not, because gtest allows one capture of
      // standard output at a time.
      std::string line = testing::internal::GetCapturedStdout();
      if (after == before) return line;
    }
    ADD_FAILURE() << "the clock never held still for a print";
    return "";
  }

  // PvAdd puts a move in front, so the line is built from its last move back to its first.
  static int OpeningLine() { return PvAdd(PvAdd(PvAdd(0, kG1F3), kE7E5), kE2E4); }
};

TEST_F(InfoLine, MatchesByteForByte) {
  int pv = OpeningLine();
  EXPECT_EQ(PrintLine(pv, 5, 31, 200),
            "info depth 5 seldepth 9 nodes 12345 nps 61725 score cp 31 hashfull 3 pv "
            "e2e4 e7e5 g1f3 \n");
  // Printing leaves the list to its owner.
  PvFree(pv);
  PvAssertAllFree();
}

TEST_F(InfoLine, EveryMoveIsFollowedByABlank) {
  int pv = PvAdd(0, MakeMove(0x60, 0x70, MOVE_TYPE_PROM_N));
  EXPECT_EQ(PrintLine(pv, 1, -7, 0),
            "info depth 1 seldepth 9 nodes 12345 nps 123450 score cp -7 hashfull 3 pv a7a8n \n");
  PvFree(pv);
}

struct tScoreCase {
  int Value;
  const char* Score;
};

TEST_F(InfoLine, ScoresInCentipawnsOrMovesToMate) {
  // The mate figures fit a distance of 21000 - |Value| plies, turned into moves: rounded up when
  // positive (20996 is 4 plies, mate 2; 20001 is 999 plies, mate 500), rounded down when negative
  // (-20001 is mate -499). 20000 and 22000 lie outside the mate range on either side and stay
  // centipawns.
  const tScoreCase cases[] = {
      {20999, "score mate 1 "},    {20997, "score mate 2 "},  {20996, "score mate 2 "},
      {20001, "score mate 500 "},  {-20998, "score mate -1 "}, {-20996, "score mate -2 "},
      {-20001, "score mate -499 "}, {20000, "score cp 20000 "}, {-20000, "score cp -20000 "},
      {0, "score cp 0 "},          {22000, "score cp 22000 "}, {-22000, "score cp -22000 "},
  };
  int pv = PvAdd(0, kE2E4);
  for (const tScoreCase& c : cases)
    EXPECT_EQ(PrintLine(pv, 3, c.Value, 0),
              std::string("info depth 3 seldepth 9 nodes 12345 nps 123450 ") + c.Score +
                  "hashfull 3 pv e2e4 \n")
        << c.Value;
  PvFree(pv);
}

struct tRateCase {
  u64 Nodes, QNodes, Elapsed;
  const char* Figures;
};

TEST_F(InfoLine, RateCountsBothSearchesOverAtLeast100Ms) {
  // The rate is (Nodes + QNodes) * 1000 / max(Elapsed, 100), cut to a whole number: 12345 over
  // 1500 ms gives 8230, and 1 node gives 0. The last case needs 64 bits, as its sum of 8000000000
  // does not fit in 32.
  const tRateCase cases[] = {
      {12345, 0, 0, "nodes 12345 nps 123450 "},
      {12345, 0, 99, "nodes 12345 nps 123450 "},
      {0, 12345, 100, "nodes 12345 nps 123450 "},
      {12345, 0, 1500, "nodes 12345 nps 8230 "},
      {1, 0, 1500, "nodes 1 nps 0 "},
      {4000000000, 4000000000, 1000, "nodes 8000000000 nps 8000000000 "},
  };
  int pv = PvAdd(0, kE2E4);
  for (const tRateCase& c : cases) {
    gNodes = c.Nodes;
    gQNodes = c.QNodes;
    EXPECT_EQ(PrintLine(pv, 2, 5, c.Elapsed),
              std::string("info depth 2 seldepth 9 ") + c.Figures + "score cp 5 hashfull 3 pv e2e4 \n")
        << c.Elapsed;
  }
  PvFree(pv);
}

}  // namespace
