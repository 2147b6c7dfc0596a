#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "position/board_state.h"
#include "position/make_move.h"
#include "search/hash_table.h"
#include "search/pv_store.h"
#include "search/score.h"
#include "search/search.h"
#include "tests/picker_helpers.h"
#include "tests/play_move.h"
#include "tests/search_setup.h"

namespace {

struct tReductionCase {
  const char* Name;
  const char* Fen;
  int Depth;
  const char* Killer1;  // quiet killers of the node, "" for none
  const char* Killer2;
  // A null window far above the value, so that every move is searched and
  // fails low. Deeper PV nodes would search themselves first and change
  // the order (white has only pawns, so there is no null move either).
  bool NullWindow;
};

// A reduced move's child is searched first one ply shallower. Each child
// gets a lower bound far above any real value at exactly the depth that
// such a search would need: the reduced search takes the cut-off from the
// table and leaves the entry alone, every other child search is too deep
// to use it and stores its own result. So the untouched entries name the
// reduced moves.
std::vector<std::string> ReducedMoves(const tReductionCase& c, std::vector<std::string>* Expected) {
  SetUpSearch(c.Fen);
  if (*c.Killer1) CURRENT.Killer1 = MoveOf(c.Killer1, MOVE_TYPE_SIMPLE);
  if (*c.Killer2) CURRENT.Killer2 = MoveOf(c.Killer2, MOVE_TYPE_SIMPLE);
  const bool in_check = CURRENT.InCheck;
  const int child_depth = c.Depth + (in_check ? 1 : 0) - 1;
  // The order the node will search them in.
  const std::vector<tMove> order = PickAll(GEN_ALL_MOVES);
  std::vector<tHashProbe> prefilled;
  for (size_t i = 0; i < order.size(); i++) {
    PlayMove(order[i]);
    const bool gives_check = CURRENT.InCheck;
    const int reduced_depth = child_depth - 1 + (gives_check ? 1 : 0);
    tMove none;
    none.All = 0;
    HashWrite(none, 0, 19000, 19000, 1, reduced_depth);
    prefilled.push_back(ProbeHash());
    UndoNextMove();
    if (i >= 4 && order[i].Type < MOVE_TYPE_CAPT && !in_check && !gives_check && child_depth > 1)
      Expected->push_back(MoveText(order[i]));
  }
  int pv = 0;
  if (c.NullWindow) {
    EXPECT_EQ(Search(c.Depth, 5000, 5001, nullptr), 5000) << c.Name;
  } else {
    Search(c.Depth, -SCORE_INF, SCORE_INF, &pv);
  }
  PvFree(pv);
  std::vector<std::string> reduced;
  for (size_t i = 0; i < order.size(); i++) {
    PlayMove(order[i]);
    if (ProbeHash() == prefilled[i]) reduced.push_back(MoveText(order[i]));
    UndoNextMove();
  }
  return reduced;
}

// Late quiet moves are reduced: from the fifth move on, with a child depth
// above 1, neither in check nor giving check. Captures, en passant and
// promotions (under-promotions come late, among the quiet moves) never are.
TEST(SearchReduction, OnlyLateQuietMovesThatGiveNoCheck) {
  const tReductionCase cases[] = {
      {"quiet moves only", "4k3/8/8/8/8/8/PPPP4/4K3 w - - 0 1", 3, "", "", false},
      {"quiet checks", "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", 3, "", "", false},
      {"child depth 3", "4k3/8/8/8/8/8/PPPP4/4K3 w - - 0 1", 4, "", "", true},
      {"child depth 4", "4k3/8/8/8/8/8/PPPP4/4K3 w - - 0 1", 5, "", "", true},
      // Promotions, captures, en passant and the killers first, then
      // the under-promotions among the quiet moves.
      {"everything else", "1r5k/P3b1np/8/3pPN2/8/8/8/6K1 w - d6 0 1", 3, "g1g2", "g1f1", false},
      {"child depth 1", "4k3/8/8/8/8/8/PPPP4/4K3 w - - 0 1", 2, "", "", false},
      {"child depth 1, null window", "4k3/8/8/8/8/8/PPPP4/4K3 w - - 0 1", 2, "", "", true},
      {"in check", "4k3/8/8/8/4r3/8/R6R/4K3 w - - 0 1", 3, "", "", false},
  };
  for (const tReductionCase& c : cases) {
    std::vector<std::string> expected;
    const std::vector<std::string> reduced = ReducedMoves(c, &expected);
    EXPECT_EQ(reduced, expected) << c.Name << ": " << PickAllText(GEN_ALL_MOVES);
  }
}

}  // namespace
