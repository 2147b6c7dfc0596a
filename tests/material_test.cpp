#include <gtest/gtest.h>

#include "eval/material.h"
#include "position/set_board.h"

namespace {

struct tMaterialCase {
  const char* Name;
  const char* Fen;
  int Score;  // White minus Black
  int Phase;
};

const tMaterialCase MaterialCases[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, 100},
    {"queens traded", "rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNB1KBNR w KQkq - 0 1", 0, 71},
    // Queen worth 920 + (40 * 85 + 50) / 100 = 954.
    {"one queen gone", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNB1KBNR w KQkq - 0 1", -954, 85},
    {"two rooks each", "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", 0, 32},
    {"one rook each", "r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", 0, 16},
    {"one queen each", "3qk3/8/8/8/8/8/8/3QK3 w - - 0 1", 0, 29},
    // Bishop 339 against knight 312.
    {"bishop against knight", "4kn2/8/8/8/8/8/8/2B1K3 w - - 0 1", 27, 10},
    // The same phase with both minors on one side pins each value: 2 * 312, 2 * 339 + 40.
    {"two knights at Phase 10", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", 624, 10},
    {"two bishops at Phase 10", "4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", 718, 10},
    {"promoted pieces stay capped", "rnbqkbnr/qppppppp/8/8/8/8/QPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, 100},
    // At Phase 100 a knight and a bishop are worth 330, a rook 480, a queen 960.
    {"extra knight at full phase", "rnbqkbnr/pppppppp/8/8/8/8/NPPPPPPP/RNBQKBNR w KQkq - 0 1", 230, 100},
    {"extra bishop at full phase", "rnbqkbnr/pppppppp/8/8/8/8/BPPPPPPP/RNBQKBNR w KQkq - 0 1", 230, 100},
    {"extra rook at full phase", "rnbqkbnr/pppppppp/8/8/8/8/RPPPPPPP/RNBQKBNR w KQkq - 0 1", 380, 100},
    {"extra queen at full phase", "rnbqkbnr/pppppppp/8/8/8/8/QPPPPPPP/RNBQKBNR w KQkq - 0 1", 860, 100},
    {"pawns only", "4k3/pppp4/8/8/8/8/PPPPPP2/4K3 w - - 0 1", 200, 0},
    // A lone minor against pawns counts as one pawn, for either side.
    {"lone bishop against two pawns", "4k3/pp6/8/8/8/8/8/B3K3 w - - 0 1", -100, 5},
    {"lone knight of Black against two pawns", "n3k3/8/8/8/8/8/PP6/4K3 w - - 0 1", 100, 5},
    {"bishop with a pawn keeps its value", "4k3/pp6/8/8/8/8/P7/B3K3 w - - 0 1", 239, 5},
    {"knight against knight", "4kn2/8/8/8/8/8/8/1N2K3 w - - 0 1", 0, 10},
    // Pair bonus 40; Phase 19: bishop 338, knight 314.
    {"bishop pair against bishop and knight", "2b1kn2/8/8/8/8/8/8/2B1KB2 w - - 0 1", 64, 19},
    // Three bishops earn the same 40; Phase 24: bishop 338, knight 315.
    {"three bishops against bishop and knight", "2b1kn2/8/8/8/8/8/8/2BBKB2 w - - 0 1", 401, 24},
    {"black bishop pair", "2b1kb2/8/8/8/8/8/8/2B1KN2 w - - 0 1", -64, 19},
};

TEST(MatEval, ScoreAndPhaseFollowTheMaterial) {
  for (const tMaterialCase& c : MaterialCases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(SetBoard(c.Fen));
    int Phase = -1;
    EXPECT_EQ(MatEval(Phase), c.Score);
    EXPECT_EQ(Phase, c.Phase);
  }
}

// The caller scores every position without pawns, rooks and queens and
// with one minor piece at most as a draw, so the lone-minor rule never
// meets a bare king.
TEST(MaterialDeathTest, LoneMinorAgainstBareKingIsRefused) {
  ASSERT_TRUE(SetBoard("4k3/8/8/8/8/8/8/B3K3 w - - 0 1"));
  int Phase;
  EXPECT_DEBUG_DEATH(MatEval(Phase), "YoP > 0");
  ASSERT_TRUE(SetBoard("4k3/8/8/8/8/8/8/n3K3 w - - 0 1"));
  EXPECT_DEBUG_DEATH(MatEval(Phase), "MyP > 0");
}

}  // namespace
