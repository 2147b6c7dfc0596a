#include "position/compact_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "movegen/perft.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/set_board.h"
#include "search/iterate.h"
#include "search/limits.h"
#include "search/search_globals.h"
#include "tests/long_games.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"
#include "uci/position_command.h"

namespace {

// Leaves counted by the picker, which reads the attack words, the records
// above the current one and the undo logs.
u64 PickerLeaves(int Depth) {
  gNodes = 0;
  Perft(Depth);
  return gNodes;
}

std::string BoardDifference(const tPositionSnapshot& a, const tPositionSnapshot& b) {
  std::string out;
  if (memcmp(a.Board, b.Board, sizeof a.Board)) out += "board\n";
  if (memcmp(a.Square, b.Square, sizeof a.Square) || memcmp(a.Index, b.Index, sizeof a.Index) ||
      memcmp(a.NrPieces, b.NrPieces, sizeof a.NrPieces))
    out += "piece lists\n";
  if (a.Color != b.Color) out += "side to move\n";
  return out;
}

// Wherever it happens, with the current ply's attack words brought up to
// date or not yet: the position, its records in reach and the draw count
// stay, and the game goes on exactly from there.
TEST(CompactGameRecords, KeepsThePositionWhereverItHappens) {
  std::mt19937 random(7);
  int compactions = 0;
  for (const std::string& fen : TestFens())
    for (int game = 0; game < 3; game++) {
      ASSERT_TRUE(SetBoard(fen.c_str()));
      for (int ply = 0; ply < 60; ply++) {
        if (random() % 3 == 0) {
          if (random() % 2) BringAttacksUpToDate();
          const tPositionSnapshot before = TakeSnapshot();
          const int rule50 = CURRENT.Rule50;
          const int reach = std::max(0, std::min({rule50, 100, gPlyIx}));
          const std::vector<tBoardState> kept(gBoardState + gPlyIx - reach,
                                              gBoardState + gPlyIx + 1);
          CompactGameRecords();
          compactions++;
          ASSERT_EQ(gPlyIx, reach) << CurrentFen();
          EXPECT_EQ(BoardDifference(before, TakeSnapshot()), "") << CurrentFen();
          for (int k = 0; k <= reach; k++) {
            EXPECT_EQ(gBoardState[k].Signature, kept[k].Signature) << k;
            EXPECT_EQ(gBoardState[k].CurrentMove.All, kept[k].CurrentMove.All) << k;
          }
          EXPECT_EQ(CURRENT.Rule50, rule50);
          EXPECT_EQ(gAttackStackIx, 0);
          EXPECT_EQ(gIndexStackIx, 0);
          EXPECT_EQ(gMoveIx, 0);
          EXPECT_EQ(IncrementalStateErrors(), "");
        }
        ASSERT_EQ(PickerLeaves(2), ReferencePerft(2)) << CurrentFen() << " ply " << ply;
        const std::vector<tMove> moves = ReferenceLegalMoves();
        if (moves.empty()) break;
        PlayMove(moves[random() % moves.size()]);
      }
    }
  EXPECT_GT(compactions, 100);
}

// A game far longer than the records, one "moves" line a ply: after every
// ply the bounds hold, the position is exact and the history in reach of
// the repetition scan is the game's. The whole game as one line ends the same.
TEST(LongGame, RandomGameKeepsItsBoundsAndItsHistoryInReach) {
  for (unsigned seed : {1u, 2u}) {
    const std::vector<std::string> moves = RandomLongGame(2400, seed);
    CheckedGame game("startpos", 0);
    for (const std::string& move : moves) {
      game.Play(move);
      ASSERT_EQ(game.Errors(), "") << "seed " << seed;
    }
    PositionCommand(("startpos " + MovesLine(moves, moves.size())).c_str());
    EXPECT_EQ(game.Errors(), "") << "seed " << seed;

    // A search on top of the compacted records leaves them as it found them.
    const tPositionSnapshot before = TakeSnapshot();
    const std::vector<tBoardState> records(gBoardState, gBoardState + gPlyIx + 1);
    const std::vector<tMove> legal = ReferenceLegalMoves();
    gSoftLimit = gHardLimit = TIME_INFINITE;
    tMove best;
    best.All = 0;
    Iterate(3, nullptr, &best);
    EXPECT_TRUE(std::any_of(legal.begin(), legal.end(), [&](tMove m) { return m.All == best.All; }))
        << "seed " << seed;
    EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "") << "seed " << seed;
    for (int ply = 0; ply < gPlyIx; ply++)
      EXPECT_EQ(gBoardState[ply].Signature, records[ply].Signature) << "seed " << seed;
    EXPECT_EQ(game.Errors(), "") << "seed " << seed;
  }
}

// Knight round trips between pawn pushes repeat positions all game long;
// at the end the start of the last stretch stands for the third time.
TEST(LongGame, ThreefoldRepetitionLateInALongGameIsInReach) {
  const std::vector<std::string> moves = KnightShuffleGame(29, 2);
  ASSERT_GE(moves.size(), 1500u);
  CheckedGame game("startpos", 0);
  for (const std::string& move : moves) {
    game.Play(move);
    ASSERT_EQ(game.Errors(), "");
    if (game.Rule50() <= 99) {
      ASSERT_EQ(RepetitionsInTheRecords(), game.Repetitions());
    }
  }
  EXPECT_EQ(game.Repetitions(), 2);
  PositionCommand(("startpos " + MovesLine(moves, moves.size())).c_str());
  EXPECT_EQ(game.Errors(), "");
  EXPECT_EQ(RepetitionsInTheRecords(), 2);
}

// A hundred reversible plies after the last pawn push of a long game.
TEST(LongGame, FiftyMoveCountLateInALongGameIsExact) {
  const std::vector<std::string> moves = KnightShuffleGame(29, 25);
  CheckedGame game("startpos", 0);
  for (const std::string& move : moves) {
    game.Play(move);
    ASSERT_EQ(game.Errors(), "");
  }
  EXPECT_EQ(CURRENT.Rule50, 100);
  PositionCommand(("startpos " + MovesLine(moves, moves.size())).c_str());
  EXPECT_EQ(game.Errors(), "");
  EXPECT_EQ(CURRENT.Rule50, 100);
}

// The FEN's clock at its extremes, then thousands of reversible plies: the
// count stays exact up to 100 and never overflows (the sanitizer would stop it).
TEST(LongGame, FiftyMoveCountFromAnyClockSurvivesAnyLength) {
  const struct {
    const char* Clock;
    long long Kept;  // as the set-up keeps it
  } cases[] = {{"2147483647", INT_MAX - MAX_PLY}, {"-5", -5}, {"95", 95}, {"0", 0}};
  const std::vector<std::string> shuffle = [] {
    std::vector<std::string> m;
    for (int cycle = 0; cycle < 750; cycle++)
      for (const char* move : {"g1f3", "g8f6", "f3g1", "f6g8"}) m.push_back(move);
    return m;
  }();
  for (const auto& c : cases) {
    const std::string setup =
        std::string("fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ") + c.Clock + " 1";
    CheckedGame game(setup, c.Kept);
    for (const std::string& move : shuffle) {
      game.Play(move);
      ASSERT_EQ(game.Errors(), "") << "clock " << c.Clock;
    }
    PositionCommand((setup + " " + MovesLine(shuffle, shuffle.size())).c_str());
    EXPECT_EQ(game.Errors(), "") << "clock " << c.Clock;
  }
}

}  // namespace
