#include <gtest/gtest.h>

#include <algorithm>

#include "position/set_board.h"
#include "position/board.h"
#include "position/make_move.h"
#include "tests/play_move.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"

namespace {

// The oracle's rules where they are easiest to get wrong.
TEST(ReferenceMoves, CastlingEnPassantAndPromotionRules) {
  struct Case {
    const char* Fen;
    const char* Move;
    bool Legal;
  };
  const Case cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", true},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", true},
      {"r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1", "e1g1", false},       // no right
      {"r3k2r/8/8/8/8/8/8/R3K1NR w KQkq - 0 1", "e1g1", false},    // a piece between
      {"r3k2r/8/8/8/8/8/8/RN2K2R w KQkq - 0 1", "e1c1", false},    // b1 must be empty too
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", true},
      {"r3k2r/8/8/8/8/4r3/8/R3K2R w KQkq - 0 1", "e1g1", false},   // king in check
      {"r3k2r/8/8/8/8/4r3/8/R3K2R w KQkq - 0 1", "e1c1", false},
      {"r3k2r/8/8/8/8/8/6r1/R3K2R w KQkq - 0 1", "e1g1", false},   // lands on an attack
      {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1", "e1g1", false},   // passes an attack
      {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1", "e1c1", true},
      {"r3k2r/8/8/8/8/1r6/8/R3K2R w KQkq - 0 1", "e1c1", true},    // only b1 attacked
      {"r3k2r/8/8/8/8/2r5/8/R3K2R w KQkq - 0 1", "e1c1", false},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", true},
      {"r3k2r/8/8/8/8/8/8/R3K1R1 b KQkq - 0 1", "e8g8", false},
      {"8/8/8/KPp4r/8/8/8/7k w - c6 0 1", "b5c6", false},          // pinned along the rank
      {"8/8/8/KPp4r/8/8/8/7k w - - 0 1", "b5c6", false},           // no e.p. right
      {"8/8/8/1Pp4r/K7/8/8/7k w - c6 0 1", "b5c6", true},
      {"7k/8/8/8/2pP4/8/8/1K4R1 b - d3 0 1", "c4d3", true},
      {"1k6/8/8/8/2pP4/8/8/1K1R4 b - d3 0 1", "c4d3", true},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q", true},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8n", true},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8", false},
      {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7a8r", true},
      {"4k3/8/8/8/8/8/6p1/4K2N b - - 0 1", "g2h1b", true},
      {"4k3/8/8/8/8/8/6p1/4K2N b - - 0 1", "g2g1n", true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetBoard(c.Fen)) << c.Fen;
    EXPECT_EQ(FindMove(c.Move).All != 0, c.Legal) << c.Fen << " " << c.Move;
  }
}

TEST(ReferenceMoves, EveryPromotionPieceWithAndWithoutCapture) {
  ASSERT_TRUE(SetBoard("1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1"));
  std::vector<std::string> texts;
  for (tMove m : ReferenceLegalMoves()) texts.push_back(MoveText(m));
  for (const char* t : {"a7a8q", "a7a8r", "a7a8b", "a7a8n", "a7b8q", "a7b8r", "a7b8b", "a7b8n"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
}

// The check test on the plain copy agrees with the move played: direct and
// discovered checks, castling, en passant and promotions alike.
TEST(ReferenceMoves, GivesCheckAgreesWithTheMovePlayed) {
  tRandomGames games;
  games.GamesPerFen = 3;
  int checks = 0;
  ForEachRandomPosition(games, [&] {
    for (tMove m : ReferenceLegalMoves()) {
      const bool predicted = ReferenceGivesCheck(m);
      PlayMove(m);
      EXPECT_EQ(predicted, ReferenceInCheck(gColor)) << MoveText(m) << " in " << CurrentFen();
      UndoNextMove();
      checks += predicted;
    }
  });
  EXPECT_GT(checks, 100);
}

}  // namespace
