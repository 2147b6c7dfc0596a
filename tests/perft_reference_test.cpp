#include <gtest/gtest.h>

#include "position/set_board.h"
#include "tests/position_checks.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"

namespace {

// Published leaf counts: they check the oracle's rules and, since the
// moves are made and taken back by the engine, the make and unmake chain.
TEST(ReferencePerft, MatchesPublishedCounts) {
  struct Case {
    const char* Fen;
    int Depth;
    uint64_t Leaves;
  };
  const Case cases[] = {
      {START_FEN, 3, 8902},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
      {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, 9467},
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
      {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3, 89890},
      {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", 4, 182838},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetBoard(c.Fen)) << c.Fen;
    EXPECT_EQ(ReferencePerft(c.Depth), c.Leaves) << c.Fen;
    EXPECT_EQ(IncrementalStateErrors(), "") << c.Fen;
  }
}

}  // namespace
