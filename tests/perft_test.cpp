// Leaf counts through the move picker against the published counts of the
// standard perft positions. Deeper counts: tools/perft-suite.sh.
#include "movegen/perft.h"

#include <gtest/gtest.h>

#include <vector>

#include "movegen/next_move.h"
#include "position/set_board.h"
#include "search/search_globals.h"
#include "tests/picker_helpers.h"
#include "tests/position_checks.h"

namespace {

// The length of Leaves decides how deep the test goes: a list of five counts runs depths 1 to 5.
struct tPerftCase {
  const char* Fen;
  std::vector<u64> Leaves;  // depth 1, 2, ...
};

// Each depth sets the board up again, so a depth that fails to restore the position cannot spoil
// the count of the next one.
void ExpectPerft(const tPerftCase& c) {
  for (size_t d = 0; d < c.Leaves.size(); d++) {
    ASSERT_TRUE(SetBoard(c.Fen));
    const tPositionSnapshot before = TakeSnapshot();
    // The leaves are read from this global, so it has to be zero when Perft starts.
    gNodes = 0;
    Perft((int)d + 1);
    EXPECT_EQ(gNodes, c.Leaves[d]) << c.Fen << " depth " << d + 1;
    // A count can be right although the position is left changed, so the board is compared with
    // the snapshot and the incrementally kept state is checked as well.
    EXPECT_EQ(ChangeSince(before), "");
    EXPECT_EQ(IncrementalStateErrors(), "");
  }
}

TEST(Perft, StartPosition) { ExpectPerft({START_FEN, {20, 400, 8902, 197281, 4865609}}); }

TEST(Perft, Kiwipete) {
  ExpectPerft({"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
               {48, 2039, 97862, 4085603}});
}

TEST(Perft, RookEndgame) {
  ExpectPerft({"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238, 674624}});
}

TEST(Perft, PromotionsAndPins) {
  ExpectPerft(
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", {6, 264, 9467, 422333}});
}

// The position above with colours swapped and board flipped, so the same four counts must come out
// for Black.
TEST(Perft, PromotionsAndPinsMirrored) {
  ExpectPerft(
      {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", {6, 264, 9467, 422333}});
}

TEST(Perft, UnderPromotionTrap) {
  ExpectPerft(
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {44, 1486, 62379, 2103487}});
}

TEST(Perft, MiddleGame) {
  ExpectPerft({"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
               {46, 2079, 89890, 3894594}});
}

TEST(Perft, FromFen) {
  // At depth 0 the position itself is the one leaf.
  EXPECT_EQ(PerftFromFen(START_FEN, 0), 1u);
  EXPECT_EQ(PerftFromFen(START_FEN, 1), 20u);
  EXPECT_EQ(PerftFromFen(START_FEN, 2), 400u);
  EXPECT_EQ(PerftFromFen("n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", 3), 9483u);
  // Mates and stalemates have no leaves below them.
  EXPECT_EQ(PerftFromFen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 1), 0u);
  EXPECT_EQ(PerftFromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 2), 0u);
  // A FEN that cannot be read also gives 0, so the result alone does not tell it from a mate.
  EXPECT_EQ(PerftFromFen("no fen", 2), 0u);
}

// A count starts clean, as a search does.
TEST(Perft, FromFenClearsTheSearchCounters) {
  // The counters start away from zero, otherwise the zeros expected below would prove nothing.
  gQNodes = 5;
  gHashFullAge = 3;
  gHashFullCount = 7;
  EXPECT_EQ(PerftFromFen(START_FEN, 1), 20u);
  EXPECT_EQ(gQNodes, 0u);
  EXPECT_EQ(gHashFullAge, 0);
  EXPECT_EQ(gHashFullCount, 0);
}

}  // namespace
