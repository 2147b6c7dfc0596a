#include <gtest/gtest.h>

#include "eval/king_safety.h"
#include "position/board.h"
#include "position/set_board.h"
#include "tests/mirror_fen.h"

namespace {

struct tKingCase {
  const char* Name;
  const char* Fen;
  int Phase;
  int Score;
};

// Black's queen on b8 is kept off White's king by its own pawn on c7.
const tKingCase KingCases[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 100, 0},
    {"no queen, whatever the attack", "6k1/8/8/8/8/4nnn1/8/6K1 w - - 0 1", 100, 0},
    {"full shelter", "kq6/2p5/8/8/8/8/5PPP/6K1 w - - 0 1", 100, 40},
    {"pawn one square up", "kq6/2p5/8/8/8/6P1/5P1P/6K1 w - - 0 1", 100, 30},
    {"all pawns one square up", "kq6/2p5/8/8/8/5PPP/8/6K1 w - - 0 1", 100, 20},
    // Knights that reach g1's neighbours without giving check.
    {"one attacker", "kq6/2p5/8/8/8/4n3/8/6K1 w - - 0 1", 100, 0},
    {"two attackers", "kq6/2p5/8/8/8/4n1n1/8/6K1 w - - 0 1", 100, -30},
    {"three attackers", "kq6/2p5/8/8/7n/4n1n1/8/6K1 w - - 0 1", 100, -60},
    {"five attackers", "kq6/2p5/8/8/6nn/4n1n1/3n4/6K1 w - - 0 1", 100, -120},
    {"six attackers", "kq6/2p5/8/8/6nn/3nn1n1/3n4/6K1 w - - 0 1", 100, -150},
    {"seven attackers", "kq6/2p5/8/8/5nnn/3nn1n1/3n4/6K1 w - - 0 1", 100, -150},
    // White's part 40 (the knight on e5 cuts the queen on b8 off), Black's
    // part -30 (White's queen and knight reach g8's zone).
    {"both parts, scaled", "1q4k1/Q7/8/4N3/8/8/5PPP/6K1 w - - 0 1", 29, 20},
    {"both parts, full phase", "1q4k1/Q7/8/4N3/8/8/5PPP/6K1 w - - 0 1", 100, 70},
    // Without Black's queen, White's shelter no longer counts.
    {"only White's queen", "6k1/Q7/8/4N3/8/8/5PPP/6K1 w - - 0 1", 100, 30},
};

TEST(KingEval, ShelterAttackersAndScaling) {
  for (const tKingCase& c : KingCases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(SetBoard(c.Fen));
    EXPECT_EQ(KingEval(c.Phase), c.Score);
    // The colour mirror scores the same for the other side.
    ASSERT_TRUE(SetBoard(MirrorFen(c.Fen).c_str()));
    EXPECT_EQ(KingEval(c.Phase), -c.Score);
  }
}

struct tFeatureCase {
  const char* Name;
  const char* Fen;
  int Knights, Bishops, Rooks, Queens;  // reaching White's king
};

const tFeatureCase FeatureCases[] = {
    {"knight in front of a king on the edge", "k7/8/8/8/8/8/4n3/4K3 w - - 0 1", 0, 0, 0, 0},
    {"knight beside it", "k7/8/8/8/8/8/3n4/4K3 w - - 0 1", 1, 0, 0, 0},
    {"knight on the other side", "k7/8/8/8/8/8/5n2/4K3 w - - 0 1", 1, 0, 0, 0},
    {"knight next to a king in the corner", "k7/8/8/8/8/8/1n6/K7 w - - 0 1", 0, 0, 0, 0},
    {"the same knight against c1", "k7/8/8/8/8/8/1n6/2K5 w - - 0 1", 1, 0, 0, 0},
    {"the same knight against b1", "k7/8/8/8/8/8/1n6/1K6 w - - 0 1", 0, 0, 0, 0},
    // Rook on e8 down to e2 (whatever stands there) through e7 ... e3.
    {"rook down an open file", "k3r3/8/8/8/8/8/4N3/4K3 w - - 0 1", 0, 0, 1, 0},
    {"defender's pawn blocks it", "k3r3/8/8/8/4P3/8/4N3/4K3 w - - 0 1", 0, 0, 0, 0},
    {"x-ray through a second rook", "k3r3/8/8/4r3/8/8/4N3/4K3 w - - 0 1", 0, 0, 2, 0},
    {"x-ray through a queen", "k3r3/8/8/4q3/8/8/4N3/4K3 w - - 0 1", 0, 0, 1, 1},
    {"attacker's bishop blocks it", "k3r3/8/8/4b3/8/8/4N3/4K3 w - - 0 1", 0, 0, 0, 0},
    // Bishop b4 down to d2 through c3.
    {"bishop on a diagonal", "k7/8/8/8/1b6/8/3P4/4K3 w - - 0 1", 0, 1, 0, 0},
    {"bishop behind a bishop", "k7/8/8/8/1b6/2b5/3P4/4K3 w - - 0 1", 0, 2, 0, 0},
    {"bishop behind a queen", "k7/8/8/8/1b6/2q5/3P4/4K3 w - - 0 1", 0, 1, 0, 1},
    {"bishop behind a knight", "k7/8/8/8/1b6/2n5/3P4/4K3 w - - 0 1", 1, 0, 0, 0},
    // a3 - b2 - c1 leads to d0, a neighbour off the board.
    {"bishop aimed below the board", "k7/8/8/8/8/b7/8/4K3 w - - 0 1", 0, 0, 0, 0},
    // d4 against e1: three ranks up and one file left.
    {"rook on a pair square", "k7/8/8/8/3r4/8/8/4K3 w - - 0 1", 0, 0, 1, 0},
    {"rook on a pair square, blocked", "k7/8/8/8/3r4/3P4/8/4K3 w - - 0 1", 0, 0, 0, 0},
    {"bishop on a pair square", "k7/8/8/8/3b4/8/8/4K3 w - - 0 1", 0, 1, 0, 0},
    {"bishop on a pair square, blocked", "k7/8/8/8/3b4/4P3/8/4K3 w - - 0 1", 0, 0, 0, 0},
    // g4 against h1: the diagonal way leads off the board.
    {"bishop on a pair square beside the edge", "k7/8/8/8/6b1/8/8/7K w - - 0 1", 0, 0, 0, 0},
    {"queen on a pair square, straight way free", "k7/8/8/8/3q4/4P3/8/4K3 w - - 0 1", 0, 0, 0, 1},
    {"queen on a pair square, diagonal free", "k7/8/8/8/3q4/3P4/8/4K3 w - - 0 1", 0, 0, 0, 1},
    {"queen on a pair square, both blocked", "k7/8/8/8/3q4/3PP3/8/4K3 w - - 0 1", 0, 0, 0, 0},
};

TEST(GetKingFeatures, AttackersOfTheZone) {
  for (const tFeatureCase& c : FeatureCases) {
    SCOPED_TRACE(c.Name);
    // As given for White's king, and colour-mirrored for Black's.
    const std::string Fens[2] = {c.Fen, MirrorFen(c.Fen)};
    for (int color = WHITE; color <= BLACK; color++) {
      ASSERT_TRUE(SetBoard(Fens[color].c_str()));
      tKingFeatures f;
      GetKingFeatures(&f, color);
      EXPECT_EQ(f.NrAttackers[0], c.Knights) << Fens[color];
      EXPECT_EQ(f.NrAttackers[1], c.Bishops) << Fens[color];
      EXPECT_EQ(f.NrAttackers[2], c.Rooks) << Fens[color];
      EXPECT_EQ(f.NrAttackers[3], c.Queens) << Fens[color];
    }
  }
}

}  // namespace
