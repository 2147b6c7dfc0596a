#include "eval/material.h"

#include "position/assertion.h"
#include "position/board.h"

tMatHashEntry gMatHash[MAT_HASH_SIZE];

enum { BISHOP_PAIR = 40 };

// The share k * Phase / 100 of a value, rounded.
static int ByPhase(int k, int Phase) { return (k * Phase + 50) / 100; }

int MatEval(int& Phase) {
  const int MyP = gNrPieces[P][WHITE], YoP = gNrPieces[P][BLACK];
  const int MyN = gNrPieces[N][WHITE], YoN = gNrPieces[N][BLACK];
  const int MyB = gNrPieces[B][WHITE], YoB = gNrPieces[B][BLACK];
  const int MyR = gNrPieces[R][WHITE], YoR = gNrPieces[R][BLACK];
  const int MyQ = gNrPieces[Q][WHITE], YoQ = gNrPieces[Q][BLACK];

  // Promotions can push the weighted sum past the full set; the cap absorbs them.
  Phase = (300 * (MyN + MyB + YoN + YoB) + 500 * (MyR + YoR) + 900 * (MyQ + YoQ) + 31) / 62;
  if (Phase > 100) Phase = 100;
  ASSERT(Phase >= 0);

  // Knights gain and bishops and rooks lose a little as the board fills.
  const int KnightValue = 310 + ByPhase(20, Phase);
  const int BishopValue = 340 - ByPhase(10, Phase);
  const int RookValue = 520 - ByPhase(40, Phase);
  const int QueenValue = 920 + ByPhase(40, Phase);

  // A single minor piece cannot win against king and pawns alone: it is
  // worth a pawn. Without enemy pawns the caller has already scored a draw.
  int MyKnight = KnightValue, MyBishop = BishopValue;
  int YoKnight = KnightValue, YoBishop = BishopValue;
  if (MyN + MyB == 1 && MyP + MyR + MyQ == 0 && YoN + YoB + YoR + YoQ == 0) {
    ASSERT(YoP > 0);
    MyKnight = MyBishop = 100;
  }
  if (YoN + YoB == 1 && YoP + YoR + YoQ == 0 && MyN + MyB + MyR + MyQ == 0) {
    ASSERT(MyP > 0);
    YoKnight = YoBishop = 100;
  }

  int Score = 100 * (MyP - YoP) + RookValue * (MyR - YoR) + QueenValue * (MyQ - YoQ) +
              MyN * MyKnight + MyB * MyBishop - YoB * YoBishop - YoN * YoKnight;

  // Counted, not checked for square colours: two promoted same-coloured bishops earn it too.
  if (MyB > 1) Score += BISHOP_PAIR;
  if (YoB > 1) Score -= BISHOP_PAIR;
  return Score;
}
