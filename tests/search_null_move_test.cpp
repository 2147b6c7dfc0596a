#include <gtest/gtest.h>

#include <string>

#include "position/null_move.h"
#include "search/pv_store.h"
#include "search/search.h"
#include "search/search_globals.h"
#include "tests/play_move.h"
#include "tests/search_setup.h"

namespace {

// White, to move after Black's king move, is so far ahead that passing
// still fails high against a beta of 1.
const char kQueenAndRook[] = "1k6/8/8/8/8/8/5PPP/3QR1K1 b - - 0 1";

// Sets up the FEN with Black to move and plays Black's first move (or
// passes), so that the node is White's at distance 1; with no move given
// the node is the set-up itself, on the first record.
void ReachNode(const char* Fen, const char* BlackMove) {
  SetUpSearch(Fen);
  if (std::string(BlackMove) == "pass") {
    DoNullMove();
  } else if (*BlackMove) {
    ASSERT_TRUE(PlayText(BlackMove));
  }
}

// The null move's child is searched R + 1 plies shallower (R = 3 from
// NewDepth 7 on, else 2), at depth 0 the quiescence search, which stores
// nothing; the cut-off is stored with depth max(NewDepth - R, 1) + R and
// no move.
TEST(SearchNullMove, ChildDepthAndStoredDepth) {
  const struct {
    int Depth, ChildDepth, Stored;
  } cases[] = {{2, 0, 3}, {3, 0, 3}, {4, 1, 4}, {6, 3, 6}, {7, 3, 7}, {8, 4, 8}};
  for (const auto& c : cases) {
    ReachNode(kQueenAndRook, "b8a8");
    const int v = Search(c.Depth, 0, 1, nullptr);
    EXPECT_GE(v, 1);
    const tHashProbe node = ProbeHash();
    EXPECT_EQ(node.Move.All, 0u) << c.Depth;
    EXPECT_EQ(node.Lower, v) << c.Depth;
    EXPECT_EQ(node.LowerDepth, c.Stored) << c.Depth;
    EXPECT_EQ(node.UpperDepth, 0) << c.Depth;
    // Only a child search with depth makes moves of the main search.
    EXPECT_EQ(gNodes > 0, c.ChildDepth > 0) << c.Depth;
    DoNullMove();
    const tHashProbe child = ProbeHash();
    EXPECT_EQ(child.Hit, c.ChildDepth > 0) << c.Depth;
    if (child.Hit) {
      EXPECT_EQ(child.UpperDepth, c.ChildDepth) << c.Depth;
      EXPECT_EQ(child.Upper, -v) << c.Depth;
    }
    UndoNullMove();
  }
}

// When the null move is tried: not at a PV node, not in check, not right
// after a null move, not with NewDepth 1, not at the first record, and
// only with a rook or a queen or two minor pieces. Without it the node
// searches its moves and fails high with one of them, which it stores.
TEST(SearchNullMove, TriedOnlyWhereItIsSafe) {
  const struct {
    const char* Name;
    const char* Fen;
    const char* BlackMove;
    int Depth, Alpha, Beta;
    bool Tried;
  } cases[] = {
      {"null window", kQueenAndRook, "b8a8", 2, 0, 1, true},
      {"PV node", kQueenAndRook, "b8a8", 2, 0, 2, false},
      {"after a null move", kQueenAndRook, "pass", 2, 0, 1, false},
      {"NewDepth 1", kQueenAndRook, "b8a8", 1, 0, 1, false},
      {"first record", "k7/8/8/8/8/8/5PPP/3QR1K1 w - - 0 1", "", 2, 0, 1, false},
      {"in check", "1k6/8/8/8/8/r2QR3/5PPP/6K1 b - - 0 1", "a3a1", 2, 0, 1, false},
      {"one bishop", "1k6/8/8/8/8/8/5PPP/4B1K1 b - - 0 1", "b8a8", 2, 0, 1, false},
      {"bishop and knight", "1k6/8/8/8/8/8/5PPP/3NB1K1 b - - 0 1", "b8a8", 2, 0, 1, true},
      {"two knights", "1k6/8/8/8/8/8/5PPP/3NN1K1 b - - 0 1", "b8a8", 2, 0, 1, true},
      {"one rook", "1k6/8/8/8/8/8/5PPP/4R1K1 b - - 0 1", "b8a8", 2, 0, 1, true},
  };
  for (const auto& c : cases) {
    ReachNode(c.Fen, c.BlackMove);
    int pv = 0;
    const int v = Search(c.Depth, c.Alpha, c.Beta, c.Beta - c.Alpha > 1 ? &pv : nullptr);
    PvFree(pv);
    EXPECT_GE(v, c.Beta) << c.Name;
    const tHashProbe node = ProbeHash();
    ASSERT_TRUE(node.Hit) << c.Name;
    EXPECT_EQ(node.Move.All == 0, c.Tried) << c.Name;
    if (c.Tried) {
      EXPECT_EQ(gNodes, 0u) << c.Name;
    }
  }
}

}  // namespace
