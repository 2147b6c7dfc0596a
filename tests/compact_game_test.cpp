#include "position/compact_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "movegen/perft.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/set_board.h"
#include "search/search_globals.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"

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

}  // namespace
