// The benchmark of quelm-bench, run shallow: its node total is the
// signature of the search, and each position starts from the same state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "position/board.h"
#include "position/set_board.h"
#include "tests/position_text.h"
#include "tests/reference_moves.h"
#include "tools/lib/search_bench.h"

namespace {

// The signature: the node total and the best moves of the list at this
// depth (quelm-bench 5 prints them). A change meant to alter the search
// updates these figures; any other change must leave them alone.
constexpr int kSignatureDepth = 5;
constexpr u64 kSignatureNodes = 387998;
const char* const kSignatureMoves[] = {
    "b1c3", "g8f6", "f1e2", "c4d5", "f1d3", "b1c3", "e2a6", "c4c5", "d7c8q", "c3d5",
    "d6d1", "g4g5", "e5e6", "c3d5", "d1e1", "d7f5", "g4g7", "g5f4", "f5h6", "d7e5",
    "c8d7", "e8f7", "b8c6", "e6d6", "a1b2", "b4f4", "c1d1", "e6d6", "g5g6", "f4f5",
};

struct tRun {
  std::vector<tBenchResult> Results;  // in list order
  u64 Nodes = 0;
};

// Searches the list at Depth, in list order or backwards, so that each
// position follows a different search in the two orders.
tRun RunList(int Depth, bool Backwards = false) {
  const auto positions = BenchPositions();
  tRun run;
  run.Results.resize(positions.size());
  for (size_t k = 0; k < positions.size(); k++) {
    const size_t i = Backwards ? positions.size() - 1 - k : k;
    run.Results[i] = SearchBenchPosition(positions[i].Fen, Depth);
    EXPECT_TRUE(run.Results[i].SetUp) << positions[i].Name;
    run.Nodes += run.Results[i].Nodes;
  }
  return run;
}

// The set-up reads no move number; the rest of a FEN reads back unchanged.
std::string WithoutMoveNumber(const std::string& Fen) { return Fen.substr(0, Fen.rfind(' ')); }

TEST(SearchBench, PositionsAreSoundAndNotFinished) {
  for (const tBenchPosition& p : BenchPositions()) {
    ASSERT_TRUE(SetBoard(p.Fen)) << p.Name;
    EXPECT_FALSE(ReferenceInCheck(gColor ^ 1)) << p.Name << ": the side that just moved is in check";
    EXPECT_FALSE(ReferenceLegalMoves().empty()) << p.Name << ": no legal move";
    EXPECT_EQ(WithoutMoveNumber(CurrentFen()), WithoutMoveNumber(p.Fen)) << p.Name;
  }
}

TEST(SearchBench, NodeTotalAndBestMovesAreTheSignature) {
  const auto positions = BenchPositions();
  ASSERT_EQ(positions.size(), std::size(kSignatureMoves));
  const tRun run = RunList(kSignatureDepth);
  std::string nodes;
  for (size_t i = 0; i < positions.size(); i++) {
    EXPECT_EQ(MoveText(run.Results[i].BestMove), kSignatureMoves[i]) << positions[i].Name;
    nodes += std::to_string(run.Results[i].Nodes) + " ";
  }
  EXPECT_EQ(run.Nodes, kSignatureNodes) << "nodes by position: " << nodes;
}

TEST(SearchBench, EveryPositionStartsFromTheSameState) {
  const tRun forwards = RunList(kSignatureDepth - 1);
  const tRun backwards = RunList(kSignatureDepth - 1, true);
  const auto positions = BenchPositions();
  for (size_t i = 0; i < positions.size(); i++) {
    EXPECT_EQ(forwards.Results[i].Nodes, backwards.Results[i].Nodes) << positions[i].Name;
    EXPECT_EQ(forwards.Results[i].BestMove.All, backwards.Results[i].BestMove.All)
        << positions[i].Name;
    EXPECT_EQ(forwards.Results[i].Score, backwards.Results[i].Score) << positions[i].Name;
  }
}

}  // namespace
