#include "movegen/quiet_checks.h"

#include <cstring>

#include "movegen/move_push.h"
#include "position/assertion.h"
#include "position/board.h"
#include "position/directions.h"
#include "position/geometry.h"

int gCheckMark[BOARD_CELLS];
u32 gCheckMarkStamp = 0;

static bool IsMarked(int s) { return gCheckMark[s] == (int)gCheckMarkStamp; }

// The moves of the blocker on From that leave the line of QueenDir[LineIx] from the enemy king.
static void PushDiscoveries(int From, int LineIx, int KingSq) {
  const int p = gBoard[From];
  const int d = QueenDir[LineIx];
  switch (p & 7) {
    case P: {
      if (d == 16 || d == -16) return;  // a push stays on the file
      const int forward = PawnPushDir[gColor];
      const int to = From + forward;
      if (gBoard[to] != EMPTY || RelativeRank(to, gColor) > 6) return;
      PushMove(MakeMove(From, to, MOVE_TYPE_SIMPLE_PAWN));
      if (RelativeRank(From, gColor) == 1 && gBoard[to + forward] == EMPTY)
        PushMove(MakeMove(From, to + forward, MOVE_TYPE_DOUBLE_PAWN));
      return;
    }
    case N:
      for (int jump : KnightDir)
        if (gBoard[From + jump] == EMPTY) PushPieceMove(From, From + jump);
      return;
    case B:
    case R:
    case Q: {
      // Bishops use the odd QueenDir entries, rooks the even ones.
      const int type = p & 7;
      for (int i = 0; i < 8; i++) {
        if (type == B && !(i & 1)) continue;
        if (type == R && (i & 1)) continue;
        if (((i ^ LineIx) & 3) == 0) continue;
        PushSlide(From, QueenDir[i]);
      }
      return;
    }
    case K:
      for (int i = 0; i < 8; i++) {
        const int t = From + QueenDir[i];
        if (((i ^ LineIx) & 3) == 0 || gBoard[t] != EMPTY) continue;
        if (gOnLine[KingSq - t] & MASK_ONLINE_K) continue;
        PushPieceMove(From, t);
      }
      return;
  }
  ASSERT(false);
}

// The lines from the enemy king that hold one of our sliders of a kind that
// moves along them, one bit per step, at step + 17: only these can open a check.
static u64 SliderLines(int KingSq) {
  u64 lines = 0;
  for (int type = B; type <= Q; type++)
    for (int slot = type * 16; gSquare[slot][gColor] >= 0; slot++) {
      const int diff = gSquare[slot][gColor] - KingSq;
      if (gOnLine[diff] & OnLineMask[type]) lines |= 1ull << ((gStep[diff] + 17) & 63);
    }
  return lines;
}

static void PushDiscoveredChecks(int KingSq) {
  const u64 lines = SliderLines(KingSq);
  if (!lines) return;
  for (int i = 0; i < 8; i++) {
    const int d = QueenDir[i];
    if (!((lines >> (d + 17)) & 1)) continue;
    const int b = LineEnd(KingSq, d);
    if (!IsOwnPiece(gBoard[b])) continue;
    const int s = LineEnd(b, d);
    const int slider = gBoard[s];
    if (!IsOwnPiece(slider) || !(gOnLine[s - KingSq] & OnLineMask[slider & 7])) continue;
    gCheckMark[b] = (int)gCheckMarkStamp;
    PushDiscoveries(b, i, KingSq);
  }
}

static void PushPawnChecks(int KingSq) {
  const int pawn = PieceCode[P][gColor];
  const int forward = PawnPushDir[gColor];
  const int double_rank = gColor == WHITE ? 4 : 3;  // the king's rank for a double push
  const int targets[2] = {KingSq - forward - 1, KingSq - forward + 1};
  for (int t : targets) {
    if (gBoard[t] != EMPTY) continue;
    const int one = t - forward;
    const int two = one - forward;
    if (gBoard[one] == pawn) {
      if (!IsMarked(one)) PushMove(MakeMove(one, t, MOVE_TYPE_SIMPLE_PAWN));
    } else if (gBoard[one] == EMPTY && (KingSq >> 4) == double_rank && gBoard[two] == pawn &&
               !IsMarked(two)) {
      PushMove(MakeMove(two, t, MOVE_TYPE_DOUBLE_PAWN));
    }
  }
}

static void PushKnightChecks(int KingSq) {
  // The unmarked knights once rather than once per target; a list has 16 slots.
  int knights[16];
  int n = 0;
  for (int slot = N * 16; slot < N * 16 + 16 && gSquare[slot][gColor] >= 0; slot++) {
    const int s = gSquare[slot][gColor];
    if (!IsMarked(s)) knights[n++] = s;
  }
  if (n == 0) return;
  for (int jump : KnightDir) {
    const int t = KingSq + jump;
    if (gBoard[t] != EMPTY) continue;
    for (int k = 0; k < n; k++)
      if (gOnLine[t - knights[k]] & MASK_ONLINE_N) PushPieceMove(knights[k], t);
  }
}

// A slider's move to P checks when P is empty and both paths, slider to P
// and P to the king, are clear.
// Forced inline: bishops and rooks try up to four squares each, at every
// ply of the quiescence that looks for checks.
[[gnu::always_inline]] static inline void PushIfCheckingSquare(int From, int Pf, int Pr, int KingSq) {
  const int p = 16 * Pr + Pf;
  if (p == From || gBoard[p] != EMPTY) return;
  if (IsPathClear(From, p) && IsPathClear(KingSq, p)) PushPieceMove(From, p);
}

// Where the diagonals of a bishop cross those of the king.
static void PushBishopChecks(int KingSq) {
  const int kf = KingSq & 7, kr = KingSq >> 4;
  for (int slot = B * 16; gSquare[slot][gColor] >= 0; slot++) {
    const int s = gSquare[slot][gColor];
    if (IsMarked(s)) continue;
    const int bf = s & 7, br = s >> 4;
    // P2 on the bishop's f + r diagonal and the king's f - r diagonal, then P1 the other way.
    const int doubled[2][2] = {{kf - kr + bf + br, bf + br - kf + kr},
                               {kf + kr + bf - br, kf + kr - bf + br}};
    for (const auto& c : doubled) {
      if ((c[0] & 1) || (c[1] & 1) || c[0] < 0 || c[0] > 14 || c[1] < 0 || c[1] > 14) continue;
      PushIfCheckingSquare(s, c[0] / 2, c[1] / 2, KingSq);
    }
  }
}

static void PushRookChecks(int KingSq) {
  const int kf = KingSq & 7, kr = KingSq >> 4;
  for (int slot = R * 16; gSquare[slot][gColor] >= 0; slot++) {
    const int s = gSquare[slot][gColor];
    if (IsMarked(s)) continue;
    PushIfCheckingSquare(s, kf, s >> 4, KingSq);
    PushIfCheckingSquare(s, s & 7, kr, KingSq);
  }
}

static void PushQueenChecks(int KingSq) {
  for (int slot = Q * 16; gSquare[slot][gColor] >= 0; slot++) {
    const int s = gSquare[slot][gColor];
    if (IsMarked(s)) continue;
    for (int d : QueenDir)
      for (int t = s + d; gBoard[t] == EMPTY; t += d)
        if ((gOnLine[t - KingSq] & MASK_ONLINE_Q) && IsPathClear(KingSq, t)) PushPieceMove(s, t);
  }
}

void GenerateNonCaptureCheckMoves() {
  if (++gCheckMarkStamp == 0) {
    memset(gCheckMark, 0, sizeof gCheckMark);
    ++gCheckMarkStamp;
  }
  const int king = gSquare[KING_SLOT][gColor ^ 1];
  PushDiscoveredChecks(king);
  PushPawnChecks(king);
  PushKnightChecks(king);
  PushBishopChecks(king);
  PushRookChecks(king);
  PushQueenChecks(king);
}
