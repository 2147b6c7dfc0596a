#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/evaluate.h"
#include "eval/material.h"
#include "eval/pawn_structure.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/set_board.h"
#include "search/score.h"
#include "tests/mirror_fen.h"
#include "tests/play_move.h"
#include "tests/random_positions.h"

namespace {

// The search scores these as draws and never evaluates them.
bool IsDrawnByMaterial() {
  int Minors = 0;
  for (int c = WHITE; c <= BLACK; c++) {
    if (gNrPieces[P][c] + gNrPieces[R][c] + gNrPieces[Q][c] > 0) return false;
    Minors += gNrPieces[N][c] + gNrPieces[B][c];
  }
  return Minors <= 1;
}

// Windows around a score: null windows at many offsets and a few wide ones,
// reaching past both lazy margins.
std::vector<std::pair<int, int>> WindowsAround(int Score) {
  std::vector<std::pair<int, int>> w = {{-SCORE_INF, SCORE_INF}};
  for (int d = -320; d <= 320; d += 9) w.push_back({Score + d, Score + d + 1});
  for (int d : {-300, -120, -30, 0, 30, 120}) w.push_back({Score + d, Score + d + 150});
  return w;
}

// A position from random games, with the windows it is scored at.
struct tSample {
  std::string Fen;
  std::vector<std::pair<int, int>> Windows;
  std::vector<int> Results;
};

std::vector<tSample> EvaluateRandomPositions() {
  std::vector<tSample> Samples;
  ForEachRandomPosition(tRandomGames{}, [&] {
    if (IsDrawnByMaterial()) return;
    tSample s;
    s.Fen = CurrentFen();
    s.Windows = WindowsAround(Evaluate(-SCORE_INF, SCORE_INF));
    for (auto [a, b] : s.Windows) s.Results.push_back(Evaluate(a, b));
    Samples.push_back(s);
  });
  return Samples;
}

TEST(EvaluationProperties, ALazyResultIsABoundOfTheFullScore) {
  int Lazy = 0;
  for (const tSample& s : EvaluateRandomPositions()) {
    const int Full = s.Results[0];
    for (size_t i = 1; i < s.Windows.size(); i++) {
      const auto [a, b] = s.Windows[i];
      const int r = s.Results[i];
      if (r <= a) {
        ASSERT_LE(Full, r) << s.Fen << " window " << a << ", " << b;
      } else if (r >= b) {
        ASSERT_GE(Full, r) << s.Fen << " window " << a << ", " << b;
      } else {
        ASSERT_EQ(r, Full) << s.Fen << " window " << a << ", " << b;
      }
      Lazy += r != Full;
    }
  }
  EXPECT_GT(Lazy, 0);  // the cut-offs were exercised
}

TEST(EvaluationProperties, AColourMirrorScoresAlike) {
  const std::vector<tSample> Samples = EvaluateRandomPositions();
  ASSERT_GT(Samples.size(), 2000u);
  for (const tSample& s : Samples) {
    const std::string Mirror = MirrorFen(s.Fen);
    ASSERT_TRUE(SetBoard(Mirror.c_str())) << Mirror;
    for (size_t i = 0; i < s.Windows.size(); i++) {
      const auto [a, b] = s.Windows[i];
      ASSERT_EQ(Evaluate(a, b), s.Results[i]) << s.Fen << " mirrored " << Mirror << " window " << a << ", " << b;
    }
  }
}

// Positions of one game share material and pawn placements with earlier
// ones, so most look-ups below are hits of entries other positions wrote.
TEST(EvaluationProperties, CachedTermsEqualFreshOnes) {
  ForEachRandomPosition(tRandomGames{}, [] {
    if (IsDrawnByMaterial()) return;
    Evaluate(-SCORE_INF, SCORE_INF);
    const tMatHashEntry& Mat = gMatHash[CURRENT.MatSignature & (MAT_HASH_SIZE - 1)];
    ASSERT_EQ(Mat.Key, CURRENT.MatSignature);
    int Phase;
    const int Score = MatEval(Phase);
    ASSERT_EQ(Mat.Score, Score) << CurrentFen();
    ASSERT_EQ(Mat.Phase, Phase) << CurrentFen();

    int CachedOpening, CachedEndgame, Opening, Endgame;
    PawnEval(CURRENT.PawnSignature, CachedOpening, CachedEndgame);
    PawnStructure(Opening, Endgame);
    ASSERT_EQ(CachedOpening, Opening) << CurrentFen();
    ASSERT_EQ(CachedEndgame, Endgame) << CurrentFen();
  });
}

}  // namespace
