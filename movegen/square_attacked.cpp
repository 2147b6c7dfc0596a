#include "movegen/square_attacked.h"

#include "movegen/move_push.h"
#include "position/board.h"
#include "position/directions.h"
#include "position/geometry.h"

bool IsSquareAttacked(int s) {
  const int them = gColor ^ 1;
  for (int slot = N * 16; gSquare[slot][them] >= 0; slot++)
    if (gOnLine[s - gSquare[slot][them]] & MASK_ONLINE_N) return true;

  const int pawn = PieceCode[P][them];
  if (gBoard[s + PawnCaptDir[gColor][0]] == pawn || gBoard[s + PawnCaptDir[gColor][1]] == pawn)
    return true;

  const int king = gSquare[KING_SLOT][them];
  if (king >= 0 && (gOnLine[s - king] & MASK_ONLINE_K)) return true;
  // The sliders by their lines to s: their lists are shorter than eight walks from s.
  for (int type = B; type <= Q; type++)
    for (int slot = type * 16; gSquare[slot][them] >= 0; slot++) {
      const int p = gSquare[slot][them];
      if ((gOnLine[s - p] & OnLineMask[type]) && IsPathClear(p, s)) return true;
    }
  return false;
}
