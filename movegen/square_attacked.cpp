#include "movegen/square_attacked.h"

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

  // Bishop, rook and king bits of the attacker's colour for each line.
  for (int d : QueenDir) {
    const int t = LineEnd(s, d);
    const int c = gBoard[t];
    if (c != EDGE && (c & ((gOnLine[t - s] & 0x2A00) >> gColor))) return true;
  }
  return false;
}
