#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eval/evaluate.h"
#include "position/attack_table.h"
#include "position/board_state.h"
#include "position/limits.h"
#include "position/make_move.h"
#include "position/set_board.h"
#include "search/pv_store.h"
#include "search/search.h"
#include "search/search_globals.h"
#include "search/search_room.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"
#include "tests/search_positions.h"
#include "tests/search_setup.h"

namespace {

// Open kings and a queen each: checks and check extensions everywhere.
const char kQueens[] = "4k3/8/8/8/8/8/q7/4K2Q w - - 0 1";
const char kQueensAndPawns[] = "6k1/5p1p/6p1/8/3q4/8/5PPP/3Q2K1 w - - 0 1";

// The records, the attack stack and the variation pool are shared state:
// every test here leaves the start position set up as it found it.
class SearchRoom : public testing::Test {
 protected:
  void TearDown() override { SetUpSearch(START_FEN); }
};

// A game that leaves few records: the root stands near the last one. The
// search still answers a legal move at every depth asked for, the deepest
// node it reaches is the last record (its selective depth says so), and
// everything it changed is put back. A record past the last would be an
// address-sanitizer report in this build.
TEST_F(SearchRoom, RootNearTheLastRecord) {
  const struct {
    const char* Fen;
    int Record, Depth;
  } cases[] = {
      {kQueens, 990, 14}, {kQueensAndPawns, 990, 12}, {kKiwipete, 990, 8},
      {kQueens, 996, 20}, {START_FEN, 998, 30},       {kQueens, MAX_PLY - 2, 99},
  };
  for (const auto& c : cases) {
    SetUpSearch(c.Fen);
    PlaceAtRecord(c.Record);
    const tPositionSnapshot before = TakeSnapshot();
    const tIterateRun run = RunIterate(c.Depth);
    EXPECT_EQ(run.Result, c.Depth) << c.Fen;
    EXPECT_TRUE(IsLegalHere(run.Best)) << c.Fen;
    EXPECT_EQ(gSelDepth, MAX_PLY - c.Record) << c.Fen;
    EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "") << c.Fen;
    EXPECT_EQ(IncrementalStateErrors(), "") << c.Fen;
    PvAssertAllFree();
  }
}

// The last record itself has no room for a child: no root list, so no
// move, and passes that search nothing.
TEST_F(SearchRoom, RootOnTheLastRecordHasNoMove) {
  SetUpSearch(kKiwipete);
  PlaceAtRecord(MAX_PLY - 1);
  const tIterateRun run = RunIterate(5);
  EXPECT_EQ(run.Result, 5);
  EXPECT_EQ(run.Best.All, kUntouchedMove.All);
  EXPECT_EQ(gNodes + gQNodes, 0u);
}

// A position rich in checks searched from the first record: the check
// extensions make the lines long, and the search still ends with a legal
// move, every variation node free and the position as it was.
TEST_F(SearchRoom, ChecksThatExtendSearchedDeep) {
  for (const char* fen : {kQueens, kQueensAndPawns}) {
    SetUpSearch(fen);
    const tPositionSnapshot before = TakeSnapshot();
    const tIterateRun run = RunIterate(9);
    EXPECT_EQ(run.Result, 9) << fen;
    EXPECT_TRUE(IsLegalHere(run.Best)) << fen;
    EXPECT_GT(gSelDepth, 12) << fen;
    EXPECT_LE(gSelDepth, MAX_SEARCH_DISTANCE + 1) << fen;
    EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "") << fen;
    PvAssertAllFree();
  }
}

// A node without room to search (no record for a child, too far from the
// root, or the attack stack too full for its update) makes no move: after
// the draw tests it is worth its static evaluation. One step less and it
// searches.
TEST_F(SearchRoom, NodeWithoutRoomIsWorthItsEvaluation) {
  const struct {
    const char* Name;
    const char* Fen;
    int Record, Dist, AttackStack;
    bool Room;
  } cases[] = {
      {"second last record", kKiwipete, MAX_PLY - 2, 0, 0, true},
      {"last record", kKiwipete, MAX_PLY - 1, 0, 0, false},
      {"last record, far from the root", kKiwipete, MAX_PLY - 1, 500, 0, false},
      {"distance 127", kKiwipete, 127, 127, 0, true},
      {"distance 128", kKiwipete, 128, 128, 0, false},
      {"attack stack with room", kKiwipete, 1, 1, MAX_ATTACK_STACK - MAX_ATTACK_STACK_PLY, true},
      {"attack stack full", kKiwipete, 1, 1, MAX_ATTACK_STACK - MAX_ATTACK_STACK_PLY + 1, false},
      {"draw first", kKnightOnly, MAX_PLY - 1, 0, 0, false},
  };
  for (const auto& c : cases)
    for (const int depth : {0, 1, 3}) {
      SetUpSearch(c.Fen);
      PlaceAtRecord(c.Record);
      gRootPlyIx = c.Record - c.Dist;
      gAttackStackIx = c.AttackStack;
      CURRENT.AttackStackIx = c.AttackStack;
      const int alpha = -300, beta = 300;
      // The evaluation is never asked about a drawn position.
      const bool draw = gNrPieces[P][WHITE] + gNrPieces[P][BLACK] == 0;
      const int expected = draw ? 0 : Evaluate(alpha, beta);
      const int v = Search(depth, alpha, beta, nullptr);
      EXPECT_EQ(gNodes + gQNodes > 0, c.Room) << c.Name << " at depth " << depth;
      if (!c.Room) {
        EXPECT_EQ(v, expected) << c.Name;
      }
      EXPECT_EQ(gAttackStackIx, c.AttackStack) << c.Name;
    }
}

// A root whose attack stack is nearly full: the search goes as deep as the
// room allows, answers a legal move, and never unwinds an entry that was
// there before the root.
TEST_F(SearchRoom, AttackStackNearlyFullAtTheRoot) {
  const struct {
    int Entries;
    bool Move;
  } cases[] = {
      {MAX_ATTACK_STACK - 4 * MAX_ATTACK_STACK_PLY, true},
      {MAX_ATTACK_STACK - MAX_ATTACK_STACK_PLY - 1, true},
      {MAX_ATTACK_STACK - MAX_ATTACK_STACK_PLY, true},
      {MAX_ATTACK_STACK - MAX_ATTACK_STACK_PLY + 1, false},
      {MAX_ATTACK_STACK, false},
  };
  static tAttacks untouched;
  for (const auto& c : cases)
    for (const char* fen : {kKiwipete, kQueens}) {
      SetUpSearch(fen);
      untouched = 0x1234;
      for (int i = 0; i < c.Entries; i++) {
        gAttackStack[i].Where = &untouched;
        gAttackStack[i].Old = (tAttacks)i;
      }
      gAttackStackIx = c.Entries;
      const tIterateRun run = RunIterate(6);
      EXPECT_EQ(gAttackStackIx, c.Entries) << c.Entries;
      EXPECT_EQ(untouched, 0x1234u) << c.Entries;
      for (int i = 0; i < c.Entries; i++) {
        ASSERT_EQ(gAttackStack[i].Where, &untouched) << i;
        ASSERT_EQ(gAttackStack[i].Old, (tAttacks)i) << i;
      }
      if (c.Move) {
        EXPECT_TRUE(IsLegalHere(run.Best)) << c.Entries;
      } else {
        EXPECT_EQ(run.Best.All, kUntouchedMove.All) << c.Entries;
      }
      EXPECT_EQ(IncrementalStateErrors(), "") << fen;
    }
}

// The room kept on the attack stack is one ply's update: no move's update
// logs more than MAX_ATTACK_STACK_PLY entries, castling and capturing
// promotions among crowds of sliders included. The last two positions are
// the heaviest a search over crowded placements found (32 and 30 entries).
TEST_F(SearchRoom, OnePlysAttackUpdateFitsItsRoom) {
  tRandomGames games;
  games.Fens.push_back("nrbqkbrn/PPP3PP/8/8/8/8/ppp3pp/NRBQKBRN w - - 0 1");
  games.Fens.push_back("2K1R1b1/1P1B2pp/p1nRQrPP/4rqP1/2B1nppN/p2P1p1P/1Np1bPP1/5k2 w - - 0 1");
  games.Fens.push_back("1kBRq2Q/p1rPr2P/2bRBpP1/P3pP2/2Kp2P1/1Pn1p1pP/2p3pN/1b3Nn1 w - - 0 1");
  games.Fens.push_back("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
  games.Fens.push_back("r3k2r/1P4P1/8/2Q2q2/8/8/1p4p1/R3K2R w KQkq - 0 1");
  games.GamesPerFen = 6;
  int largest = 0, castles = 0, capturing_promotions = 0;
  ForEachRandomPosition(games, [&] {
    BringAttacksUpToDate();
    for (tMove m : ReferenceLegalMoves()) {
      const int before = gAttackStackIx;
      const bool capture = gBoard[m.To] != EMPTY;
      PlayMove(m);
      BringAttacksUpToDate();
      const int logged = gAttackStackIx - before;
      UndoNextMove();
      ASSERT_LE(logged, MAX_ATTACK_STACK_PLY) << MoveText(m) << " in " << CurrentFen();
      largest = std::max(largest, logged);
      if (m.Type == MOVE_TYPE_CASTLE) castles++;
      if (m.Type >= MOVE_TYPE_PROM_Q && capture) capturing_promotions++;
    }
  });
  EXPECT_GT(castles, 100);
  EXPECT_GT(capturing_promotions, 100);
  EXPECT_GE(largest, 32);
}

}  // namespace
