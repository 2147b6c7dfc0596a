#include "movegen/square_attacked.h"

#include "movegen/move_push.h"
#include "position/board.h"
#include "position/directions.h"
#include "position/geometry.h"

// The gOnLine bits of the differences from p to each of the squares, or-ed:
// a piece off every line is passed over with one test.
template <int Count>
static int LinesFrom(const int (&S)[Count], int p) {
  int lines = 0;
  for (int s : S) lines |= gOnLine[s - p];
  return lines;
}

// Whether any of the Count squares is attacked, in one pass over their pieces.
template <int Count>
static bool AnyAttacked(const int (&S)[Count]) {
  const int them = gColor ^ 1;
  for (int slot = N * 16; gSquare[slot][them] >= 0; slot++)
    if (LinesFrom(S, gSquare[slot][them]) & MASK_ONLINE_N) return true;

  const int pawn = PieceCode[P][them];
  for (int s : S)
    if (gBoard[s + PawnCaptDir[gColor][0]] == pawn || gBoard[s + PawnCaptDir[gColor][1]] == pawn)
      return true;

  const int king = gSquare[KING_SLOT][them];
  if (king >= 0)
    for (int s : S)
      if (gOnLine[s - king] & MASK_ONLINE_K) return true;
  // The sliders by their lines to the squares: their lists are shorter than eight walks from each.
  for (int type = B; type <= Q; type++)
    for (int slot = type * 16; gSquare[slot][them] >= 0; slot++) {
      const int p = gSquare[slot][them];
      if (!(LinesFrom(S, p) & OnLineMask[type])) continue;
      for (int s : S)
        if ((gOnLine[s - p] & OnLineMask[type]) && IsPathClear(p, s)) return true;
    }
  return false;
}

bool IsSquareAttacked(int s) {
  const int squares[1] = {s};
  return AnyAttacked(squares);
}

bool IsEitherSquareAttacked(int s, int t) {
  const int squares[2] = {s, t};
  return AnyAttacked(squares);
}
