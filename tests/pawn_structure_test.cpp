#include <gtest/gtest.h>

#include "eval/pawn_structure.h"
#include "position/board_state.h"
#include "position/set_board.h"

namespace {

struct tPawnCase {
  const char* Name;
  const char* Fen;
  int Opening, Endgame;  // White minus Black
};

const tPawnCase PawnCases[] = {
    {"no pawns", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, 0},
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, 0},
    // Open, passed and isolated: -25/-25, passed on relative rank 3: +30/+60.
    {"lone pawn", "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", 5, 35},
    {"lone black pawn", "4k3/8/8/4p3/8/8/8/4K3 w - - 0 1", -5, -35},
    // e5 doubled, open, passed, isolated; e4 isolated only.
    {"doubled", "4k3/8/8/4P3/4P3/8/8/4K3 w - - 0 1", -20, -10},
    {"tripled", "4k3/8/8/4P3/4P3/4P3/8/4K3 w - - 0 1", -45, -65},
    {"two passed pawns", "4k3/8/8/8/4P3/3P4/8/4K3 w - - 0 1", 25, 90},
    // c5 watches d4, so d3 cannot step up beside e4 and is backward.
    {"backward after one step", "4k3/8/8/2p5/4P3/3P4/8/4K3 w - - 0 1", 30, 75},
    {"double step joins", "4k3/8/8/8/4P3/8/3P4/4K3 w - - 0 1", 25, 90},
    // c5 stands on the fourth rank beside d2's double step.
    {"double step watched", "4k3/8/8/2p5/4P3/8/3P4/4K3 w - - 0 1", 30, 75},
    // a4 has one backer (b4) against one sentry (b6): a candidate.
    {"candidate", "4k3/8/1p6/8/PP6/8/8/4K3 w - - 0 1", 15, 50},
    // Two candidates on relative rank 3: +15 + 7 and +45.
    {"two candidates", "4k3/8/1p4p1/8/PP4PP/8/8/4K3 w - - 0 1", 22, 85},
    // An enemy pawn beside it on the same rank does not stop a passed pawn.
    {"passed beside an enemy pawn", "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", 10, 20},
};

TEST(PawnStructure, ScoresOfTheExamples) {
  for (const tPawnCase& c : PawnCases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(SetBoard(c.Fen));
    int Opening = 0, Endgame = 0;
    PawnStructure(Opening, Endgame);
    EXPECT_EQ(Opening, c.Opening);
    EXPECT_EQ(Endgame, c.Endgame);
    // Through the cache, on a miss and then on a hit.
    for (int i = 0; i < 2; i++) {
      PawnEval(CURRENT.PawnSignature, Opening, Endgame);
      EXPECT_EQ(Opening, c.Opening);
      EXPECT_EQ(Endgame, c.Endgame);
    }
  }
}

}  // namespace
