#include "eval/evaluate.h"

#include "eval/king_safety.h"
#include "eval/material.h"
#include "eval/mobility.h"
#include "eval/pawn_structure.h"
#include "position/assertion.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/piece_primitives.h"

enum { TEMPO = 5 };

// The lazy cut-offs below rely on the mobility term staying within its
// bound, so a larger value is cut back to it.
static int LimitMobility(int Value) {
  if (Value > MOBILITY_BOUND) return MOBILITY_BOUND;
  if (Value < -MOBILITY_BOUND) return -MOBILITY_BOUND;
  return Value;
}

int Evaluate(int Alpha, int Beta) {
  // Read once: after each call below the compiler would fetch them again.
  const u32 Key32 = CURRENT.MatSignature;
  const u64 Key64 = CURRENT.PawnSignature;
  const int Opening = CURRENT.OpeningScore, Endgame = CURRENT.EndgameScore;
  const int Color = gColor;
  ASSERT(Key32 == GetMatSignature());

  tMatHashEntry& Mat = gMatHash[Key32 & (MAT_HASH_SIZE - 1)];
  if (Mat.Key != Key32) {
    Mat.Score = MatEval(Mat.Phase);
    Mat.Key = Key32;
  }
  const int MatScore = Mat.Score;
  const int Phase = Mat.Phase;

#ifndef NDEBUG
  int OpeningScore, EndgameScore;
  GetPieceSquareScores(OpeningScore, EndgameScore);
  ASSERT(OpeningScore == CURRENT.OpeningScore);
  ASSERT(EndgameScore == CURRENT.EndgameScore);
#endif

  ASSERT(Key64 == GetPawnSignature());
  int PawnOpening, PawnEndgame;
  PawnEval(Key64, PawnOpening, PawnEndgame);

  // One division, of the whole blend; material comes on top.
  int Score = ((100 - Phase) * (Endgame + PawnEndgame) + Phase * (Opening + PawnOpening)) / 100 + MatScore;

  // Everything inside is White's view, the window included.
  int a, b;
  if (Color == WHITE) {
    Score += TEMPO;
    a = Alpha;
    b = Beta;
  } else {
    Score -= TEMPO;
    a = -Beta;
    b = -Alpha;
  }

  // A lazy result is the most that the terms still to come could change,
  // so it stays a true bound of the full score.
  int Result;
  const int Margin1 = KING_SAFETY_BOUND + MOBILITY_BOUND;
  if (Score + Margin1 - 1 < a) {
    Result = Score + Margin1;
  } else if (b < Score - (Margin1 - 1)) {
    Result = Score - Margin1;
  } else {
    Score += KingEval(Phase);
    if (Score + MOBILITY_BOUND - 1 < a) Result = Score + MOBILITY_BOUND;
    else if (b < Score - (MOBILITY_BOUND - 1)) Result = Score - MOBILITY_BOUND;
    else Result = Score + LimitMobility(Mobility());
  }
  return Color == WHITE ? Result : -Result;
}
