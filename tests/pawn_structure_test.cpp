#include <gtest/gtest.h>

#include "eval/pawn_structure.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/set_board.h"
#include "tests/position_text.h"
#include "tests/random_positions.h"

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

// The same scores the slow way: each pawn on its own, square by square on
// the board, in the side's ranks.
struct tReference {
  int color;
  int Cell(int RelRank, int File) const { return gBoard[16 * (color == WHITE ? RelRank : 7 - RelRank) + File]; }
  bool Has(int RelRank, int File, int PawnColor) const { return Cell(RelRank, File) == PieceCode[P][PawnColor]; }
  int Beside(int File, int From, int To, int PawnColor) const {
    int n = 0;
    for (int r = From; r <= To; r++) n += Has(r, File - 1, PawnColor) + Has(r, File + 1, PawnColor);
    return n;
  }
  // Rearmost pawn of PawnColor on File in this side's ranks, Missing when none.
  int Rear(int File, int PawnColor, int Missing) const {
    for (int r = 1; r <= 6; r++)
      if (Has(PawnColor == color ? r : 7 - r, File, PawnColor)) return PawnColor == color ? r : 7 - r;
    return Missing;
  }

  void Score(int& Opening, int& Endgame) const {
    const int o = color ^ 1;
    Opening = Endgame = 0;
    int NrCandidates = 0, BestCandidate = 0, NrPassed = 0, BestPassed = 0;
    for (int r = 1; r <= 6; r++)
      for (int f = 0; f < 8; f++) {
        if (!Has(r, f, color)) continue;
        const bool Doubled = Rear(f, color, 7) < r;
        bool Ahead = false;
        for (int k = r + 1; k <= 6; k++) Ahead |= IS_PAWN(Cell(k, f));
        const bool Open = !Ahead;
        const bool Passed = Open && Rear(f - 1, o, 0) <= r && Rear(f + 1, o, 0) <= r;
        const bool Candidate = Open && !Passed && Beside(f, 1, r, color) >= Beside(f, r + 1, 6, o) &&
                               Beside(f, r + 1, r + 1, o) <= Beside(f, r - 1, r - 1, color);
        const int Left = Rear(f - 1, color, 7), Right = Rear(f + 1, color, 7);
        const bool Isolated = Left == 7 && Right == 7;
        bool Backward = false;
        if (!Isolated && r < Left && r < Right) {
          const bool Step = (Left == r + 1 || Right == r + 1) && !IS_PAWN(Cell(r + 1, f)) &&
                            Beside(f, r + 1, r == 6 ? r + 1 : r + 2, o) == 0;
          const bool DoubleStep = r == 1 && (Left == 3 || Right == 3) && !IS_PAWN(Cell(2, f)) &&
                                  !IS_PAWN(Cell(3, f)) && Beside(f, 2, 4, o) == 0;
          Backward = !Step && !DoubleStep;
        }
        Opening += -10 * Doubled - 10 * Open - 5 * Backward - 10 * Isolated -
                   5 * ((Doubled && Open) + (Doubled && Isolated) + (Open && Isolated) + (Doubled && Open && Isolated));
        Endgame += -30 * Doubled - 10 * Backward - 20 * Isolated -
                   5 * ((Doubled && Open) + (Doubled && Isolated) + (Open && Isolated) + (Doubled && Open && Isolated));
        if (Candidate) NrCandidates++, BestCandidate = r;
        if (Passed) NrPassed++, BestPassed = r;
      }
    if (NrCandidates) {
      Opening += NrCandidates == 1 ? 5 * BestCandidate : 5 * BestCandidate + 5 * BestCandidate / 2;
      Endgame += (NrCandidates == 1 ? 10 : 15) * BestCandidate;
    }
    if (NrPassed) {
      Opening += (NrPassed == 1 ? 10 : 15) * BestPassed;
      Endgame += (NrPassed == 1 ? 20 : 30) * BestPassed;
    }
  }
};

TEST(PawnStructure, AgreesWithASquareBySquareCountInRandomGames) {
  tRandomGames Games;
  Games.MaxPlies = 120;
  int Positions = 0;
  ForEachRandomPosition(Games, [&] {
    int White[2], Black[2], Opening, Endgame;
    tReference{WHITE}.Score(White[0], White[1]);
    tReference{BLACK}.Score(Black[0], Black[1]);
    PawnStructure(Opening, Endgame);
    ASSERT_EQ(Opening, White[0] - Black[0]) << CurrentFen();
    ASSERT_EQ(Endgame, White[1] - Black[1]) << CurrentFen();
    Positions++;
  });
  EXPECT_GT(Positions, 5000);
}

}  // namespace
