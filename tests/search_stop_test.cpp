// A search that the stop flag cuts short: what it leaves in the tables and
// what Iterate reports; and the table probe's depth test that decides a cut-off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "movegen/next_move.h"
#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "position/set_board.h"
#include "search/hash_table.h"
#include "search/history.h"
#include "search/input_poll.h"
#include "search/iterate.h"
#include "search/limits.h"
#include "search/pv_store.h"
#include "search/score.h"
#include "search/search.h"
#include "search/search_globals.h"
#include "tests/picker_helpers.h"
#include "tests/play_move.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"
#include "tests/search_positions.h"
#include "tests/search_setup.h"

namespace {

// The poll comes when the count of moves passes this.
const int kPollInterval = 10000;

// SetUpSearch's fresh state, but on a small table that is cleared rather
// than made anew: fresh tables of the engine's size for thousands of
// positions cost more than the searches on them.
void SetUpFresh(const char* Fen) {
  if (!SetBoard(Fen)) {
    ADD_FAILURE() << "refused " << Fen;
    return;
  }
  memset(gHashTable, 0, (size_t)gHashEntries * sizeof(tHashEntry));
  ResetSearchState();
}

// The small table for SetUpFresh; afterwards the engine gets its usual
// table back, and no stop, no limits, no halt command.
class SearchStop : public testing::Test {
 protected:
  void SetUp() override { HashSetSize(1 << 16); }
  void TearDown() override {
    gStop = 0;
    gPollCount = 0;
    gSoftLimit = gHardLimit = TIME_INFINITE;
    ResetPoll();
    HashSetSize(16000000);
  }
};

// The poll comes at the Count-th counted move from now.
void PollAfter(int Count) { gPollCount = kPollInterval - Count; }

// The next counted move polls, and the poll finds the hard limit long passed.
void PrimeStopAtNextPoll() {
  PollAfter(1);
  gStartTime = 0;
  gHardLimit = 1;
}

// Reads and clears the stop flag and the clock limit a primed poll left.
bool TakeStop() {
  const bool stopped = gStop;
  gStop = 0;
  gHardLimit = TIME_INFINITE;
  return stopped;
}

// FENs of the random games' positions that pass Keep, to be set up on the
// first record: there the root has no move before it, so no null move.
std::vector<std::string> RandomFens(int GamesPerFen, const std::function<bool()>& Keep) {
  tRandomGames games;
  games.GamesPerFen = GamesPerFen;
  std::vector<std::string> fens;
  ForEachRandomPosition(games, [&] {
    if (Keep()) fens.push_back(CurrentFen());
  });
  return fens;
}

// Standard input holds "stop" while one of these lives; the write end stays
// open, so the poll sees no end of input. Unbuffered, as the command loop
// makes it, or the poll's first byte would take the whole line in.
class StopWaiting {
 public:
  StopWaiting() {
    setbuf(stdin, nullptr);
    saved_ = dup(0);
    EXPECT_EQ(pipe(fds_), 0);
    EXPECT_EQ(write(fds_[1], "stop\n", 5), 5);
    dup2(fds_[0], 0);
    close(fds_[0]);
  }
  ~StopWaiting() {
    dup2(saved_, 0);
    close(saved_);
    close(fds_[1]);
    clearerr(stdin);
  }
  StopWaiting(const StopWaiting&) = delete;
  StopWaiting& operator=(const StopWaiting&) = delete;

 private:
  int saved_ = -1;
  int fds_[2] = {-1, -1};
};

// ---------------------------------------------------------------------------
// A node whose search the stop cut short stores nothing and rewards no move.

// What a search may leave behind: the whole transposition table, the
// history and the killers of the root's record and the next one.
struct tTables {
  std::vector<tHashEntry> Hash;
  std::vector<int> History;
  u32 Killers[4];
};

tTables TakeTables() {
  tTables t;
  t.Hash.assign(gHashTable, gHashTable + gHashEntries);
  t.History.assign(&gHistory[0][0], &gHistory[0][0] + 64 * 64);
  t.Killers[0] = gBoardState[gRootPlyIx].Killer1.All;
  t.Killers[1] = gBoardState[gRootPlyIx].Killer2.All;
  t.Killers[2] = gBoardState[gRootPlyIx + 1].Killer1.All;
  t.Killers[3] = gBoardState[gRootPlyIx + 1].Killer2.All;
  return t;
}

// The locks of the entries that changed, as they were and as they are.
std::set<u32> ChangedLocks(const tTables& Before, const tTables& After) {
  std::set<u32> locks;
  for (size_t i = 0; i < Before.Hash.size(); i++)
    if (memcmp(&Before.Hash[i], &After.Hash[i], sizeof(tHashEntry)) != 0) {
      locks.insert(Before.Hash[i].Lock);
      locks.insert(After.Hash[i].Lock);
    }
  locks.erase(0);
  return locks;
}

// Whether the stop came in the first root move's child at its first move,
// with no node finished: read from the moves the search left in the
// records. The root's first move gave no check, so the child searched its
// moves at the horizon; the child's first move gave no check (a mate would
// have ended the child) and brought no pawn to its seventh rank (searched a
// ply deeper).
bool StoppedBeforeAnyNodeFinished() {
  bool plain = false;
  PlayMove(gBoardState[gRootPlyIx].CurrentMove);
  if (!CURRENT.InCheck) {
    const tMove reply = CURRENT.CurrentMove;
    PlayMove(reply);
    const int mover = gColor ^ 1;
    plain = !CURRENT.InCheck &&
            !(gBoard[reply.To] == PieceCode[P][mover] && RelativeRank(reply.To, mover) == 6);
    UndoNextMove();
  }
  UndoNextMove();
  return plain;
}

// A root searched to depth 2 on the null window just above -19000 fails
// high on its first move; that move's child, on the window just below
// 19000, fails low on its first move, and the poll after that move stops
// the search. Neither node finished: neither may store its result nor
// reward its best move, and the whole table, the history and both nodes'
// killers stay as they were. When a node below the child finished before
// the stop (the first root move gave check, say), the root is still held
// to it. A root whose first move mates makes no counted move: no stop.
TEST_F(SearchStop, StoppedNodesLeaveTablesAlone) {
  const std::vector<std::string> fens = RandomFens(3, [] {
    return !InCheck(gColor) && !ReferenceLegalMoves().empty();
  });
  ASSERT_GT(fens.size(), 1000u);
  const struct {
    const char* Name;
    bool Warm;  // after a complete depth-1 search: the root stored, history and killers set
  } cases[] = {{"fresh tables", false}, {"after a shallower search", true}};
  for (const auto& c : cases) {
    int stopped = 0, plain = 0;
    for (const std::string& fen : fens) {
      SCOPED_TRACE(std::string(c.Name) + " " + fen);
      SetUpFresh(fen.c_str());
      if (c.Warm) {
        int pv = 0;
        Search(1, -SCORE_INF, SCORE_INF, &pv);
        PvFree(pv);
      }
      const tTables before = TakeTables();
      gNodes = gQNodes = 0;
      PrimeStopAtNextPoll();
      Search(2, -19000, -18999, nullptr);
      if (!TakeStop()) continue;
      stopped++;
      const tTables after = TakeTables();
      const std::set<u32> changed = ChangedLocks(before, after);
      EXPECT_EQ(changed.count((u32)CURRENT.Signature), 0u) << "root entry";
      EXPECT_EQ(before.Killers[0], after.Killers[0]) << "root killer";
      EXPECT_EQ(before.Killers[1], after.Killers[1]) << "root killer";
      if (!StoppedBeforeAnyNodeFinished()) continue;
      plain++;
      EXPECT_EQ(gNodes, 2u) << "the root's first move and the child's";
      EXPECT_TRUE(changed.empty()) << changed.size() << " entries changed";
      EXPECT_TRUE(before.History == after.History) << "history";
      EXPECT_EQ(memcmp(before.Killers, after.Killers, sizeof before.Killers), 0) << "killers";
    }
    EXPECT_GT(stopped, (int)fens.size() * 3 / 4) << c.Name;
    EXPECT_GT(plain, stopped / 2) << c.Name;
  }
}

// ---------------------------------------------------------------------------
// A pass the stop cut short neither stores the root nor gives the score.

// A search limited to Depth from a fresh set-up: its counted moves, found
// as the poll count when no poll came.
struct tPassRun {
  int Counted = 0;  // moves counted for the poll
  int Score = 0;
  int Result = 0;
  bool Polled = false;
};

tPassRun RunToDepth(const char* Fen, int Depth) {
  SetUpFresh(Fen);
  StopWaiting stop;  // a poll would stop the search and show
  gPollCount = 0;
  const tIterateRun iterate = RunIterate(Depth);
  tPassRun run;
  run.Counted = gPollCount;
  run.Score = iterate.Score;
  run.Result = iterate.Result;
  run.Polled = gHaltCommand != HALT_NONE;
  return run;
}

// Checks searches without a depth limit stopped at the first, a middle and
// the last counted move of pass Pass; false when the position does not lend
// itself: a mate before that pass, a pass without counted moves, or too many
// of them for one poll interval.
bool CheckStoppedPass(const char* Fen, int Pass) {
  const tPassRun before = RunToDepth(Fen, Pass - 1);
  const tPassRun full = RunToDepth(Fen, Pass);
  if (before.Polled || full.Polled || before.Result != Pass - 1 || IsMateScore(before.Score) ||
      full.Counted <= before.Counted)
    return false;
  for (const int count :
       {before.Counted + 1, (before.Counted + full.Counted + 1) / 2, full.Counted}) {
    SCOPED_TRACE("stopped at counted move " + std::to_string(count) + " of " +
                 std::to_string(before.Counted) + " to " + std::to_string(full.Counted));
    SetUpFresh(Fen);
    StopWaiting stop;
    PollAfter(count);
    const tIterateRun run = RunIterate(0);
    EXPECT_EQ(gHaltCommand, HALT_STOP);
    EXPECT_NE(run.Output.find("info stop command received\n"), std::string::npos);
    EXPECT_EQ(run.Result, Pass);
    EXPECT_EQ(run.Score, before.Score);
    EXPECT_TRUE(IsLegalHere(run.Best));
  }
  return true;
}

// The first pass makes no counted move (the root's children are quiescence
// searches), so the poll first comes in the second. A pass stopped at its
// first, a middle or its last counted move does not count: the search
// returns that pass's depth and the score of the pass before, the score a
// search limited to that depth finds; not the value the cut pass had
// reached (-SCORE_INF when no root move was finished).
TEST_F(SearchStop, StoppedPassKeepsTheLastCompleteScore) {
  const struct {
    const char* Fen;
    int Pass;
  } cases[] = {{START_FEN, 2},  {START_FEN, 3},   {START_FEN, 4},   {START_FEN, 5},
               {kKiwipete, 2},  {kKiwipete, 3},   {kMiddleGame, 2}, {kMiddleGame, 3},
               {kMiddleGame, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Fen) + " pass " + std::to_string(c.Pass));
    EXPECT_TRUE(CheckStoppedPass(c.Fen, c.Pass));
  }
}

TEST_F(SearchStop, StoppedPassKeepsTheLastCompleteScoreOverRandomGames) {
  int visit = 0;
  const std::vector<std::string> fens = RandomFens(2, [&] {
    return visit++ % 10 == 0 && !ReferenceLegalMoves().empty();
  });
  int checked = 0;
  for (const std::string& fen : fens) {
    SCOPED_TRACE(fen);
    checked += CheckStoppedPass(fen.c_str(), 3);
  }
  EXPECT_GT(checked, (int)fens.size() * 2 / 3);
}

// The root's entry, readable in a failure.
std::string ProbeText() {
  const tHashProbe p = ProbeHash();
  if (!p.Hit) return "no entry";
  return "move " + std::to_string(p.Move.All) + ", lower " + std::to_string(p.Lower) + " at " +
         std::to_string(p.LowerDepth) + ", upper " + std::to_string(p.Upper) + " at " +
         std::to_string(p.UpperDepth);
}

// One pass over the root list as Iterate makes it, with the poll at the
// Count-th counted move and the clock primed to stop the search there.
struct tRootPass {
  bool Stopped = false;
  tMove Best{};
  int Counted = 0;  // all the counted moves, when no poll came
};

tRootPass SearchRootPass(int Depth, int Count) {
  std::vector<tMove> moves = PickAll(GEN_ALL_MOVES);
  PrepareNextMove();
  tRootPass pass;
  pass.Best = kUntouchedMove;
  PrimeStopAtNextPoll();
  PollAfter(Count);
  SearchRoot(Depth, -SCORE_INF, SCORE_INF, &pass.Best, moves.data(), (int)moves.size());
  pass.Counted = gPollCount;
  pass.Stopped = TakeStop();
  return pass;
}

// With one legal move the root list ends right after the move the stop cut
// short: the root still stores nothing and reports no best move, whether
// its entry was empty or held an earlier result.
TEST_F(SearchStop, StoppedOnlyMoveStoresNoRoot) {
  std::vector<std::string> fens = RandomFens(40, [] { return ReferenceLegalMoves().size() == 1; });
  fens.push_back(kOnlyMove);
  ASSERT_GT(fens.size(), 50u);
  int stopped = 0, runs = 0;
  for (const std::string& fen : fens)
    for (const int depth : {2, 3, 4})
      for (const bool stored : {false, true}) {
        SCOPED_TRACE(fen + " depth " + std::to_string(depth) + (stored ? " stored" : ""));
        SetUpFresh(fen.c_str());
        if (stored) HashWrite(ReferenceLegalMoves()[0], -50, 50, 7, 100, 1);
        const std::string before = ProbeText();
        const tRootPass pass = SearchRootPass(depth, 1);
        runs++;
        // A child mated or drawn at once makes no counted move: no stop comes.
        if (!pass.Stopped) continue;
        stopped++;
        EXPECT_EQ(ProbeText(), before);
        EXPECT_EQ(pass.Best.All, kUntouchedMove.All);
      }
  EXPECT_GT(stopped, runs * 3 / 4);
  SetUpFresh(kOnlyMove);
  EXPECT_TRUE(SearchRootPass(2, 1).Stopped);
}

// Stopped at the very last counted move of a pass over many root moves,
// the pass is still incomplete and the root stores nothing.
TEST_F(SearchStop, StoppedAtTheLastCountedMoveStoresNoRoot) {
  for (const char* fen : {START_FEN, kKiwipete, kMiddleGame})
    for (const int depth : {2, 3}) {
      SCOPED_TRACE(std::string(fen) + " depth " + std::to_string(depth));
      SetUpFresh(fen);
      const tRootPass full = SearchRootPass(depth, kPollInterval);
      ASSERT_FALSE(full.Stopped);
      ASSERT_TRUE(ProbeHash().Hit) << "a complete pass stores the root";
      SetUpFresh(fen);
      EXPECT_TRUE(SearchRootPass(depth, full.Counted).Stopped);
      EXPECT_EQ(ProbeText(), "no entry");
    }
}

// ---------------------------------------------------------------------------
// The transposition table at a node, without any stop.

class SearchStopHashCut : public SearchStop {};

// The probe of a non-PV node: a bound stored at least as deep as the node's
// depth (its check extension included) that lies outside the window ends the
// node before it makes a move; a shallower one, a bound inside the window, or
// a PV node searches.
TEST_F(SearchStopHashCut, StoredDepthAgainstNodeDepth) {
  enum tBound { LOWER, UPPER };
  const struct {
    const char* Name;
    tBound Bound;
    int Value;     // on the null window (0, 1), or (-100, 100) for a PV node
    int Deeper;    // stored depth minus the node's depth
    bool Pv;
    bool Cut;
  } cases[] = {
      {"lower bound at beta, same depth", LOWER, 1, 0, false, true},
      {"lower bound above beta, same depth", LOWER, 300, 0, false, true},
      {"lower bound above beta, deeper", LOWER, 300, 2, false, true},
      {"lower bound above beta, a ply shallower", LOWER, 300, -1, false, false},
      {"lower bound at alpha, deeper", LOWER, 0, 2, false, false},
      {"upper bound at alpha, same depth", UPPER, 0, 0, false, true},
      {"upper bound below alpha, same depth", UPPER, -300, 0, false, true},
      {"upper bound below alpha, deeper", UPPER, -300, 2, false, true},
      {"upper bound below alpha, a ply shallower", UPPER, -300, -1, false, false},
      {"upper bound at beta, deeper", UPPER, 1, 2, false, false},
      {"lower bound above a PV window, deeper", LOWER, 300, 2, true, false},
      {"upper bound below a PV window, deeper", UPPER, -300, 2, true, false},
  };
  for (const char* fen : {START_FEN, kMiddleGame, kOnlyMove})
    for (const int depth : {1, 2, 3, 5})
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(fen) + " depth " + std::to_string(depth) + ": " + c.Name);
        SetUpFresh(fen);
        const int node_depth = depth + (CURRENT.InCheck ? 1 : 0);
        const int stored = node_depth + c.Deeper;
        if (stored < 1) continue;  // a depth of 0 means no bound
        tMove none;
        none.All = 0;
        if (c.Bound == LOWER) {
          HashWrite(none, c.Value - 1, c.Value, c.Value, 1000, stored);
        } else {
          HashWrite(none, c.Value, c.Value + 1, c.Value, 1000, stored);
        }
        const int alpha = c.Pv ? -100 : 0, beta = c.Pv ? 100 : 1;
        int pv = 0;
        const int v = Search(depth, alpha, beta, c.Pv ? &pv : nullptr);
        PvFree(pv);
        EXPECT_EQ(gNodes + gQNodes == 0, c.Cut) << gNodes << " moves made";
        if (c.Cut && c.Bound == LOWER) {
          EXPECT_EQ(v, c.Value);
        }
        if (c.Cut && c.Bound == UPPER) {
          EXPECT_LE(v, alpha);
        }
      }
}

}  // namespace
