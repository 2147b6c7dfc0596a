/*
 * Collects interpositions, en passant captures and king moves for the side in check, appending
 * them to the shared move stack. The interposing walk goes from the king over the empty squares
 * towards the checker and gathers what can land on each. En passant joins in when its target
 * square lies on that line. Pins and attacked flight squares are left to the picker, which makes
 * each candidate and drops the illegal ones.
 */
#include "movegen/evasion_moves.h"

#include "movegen/move_push.h"
#include "position/assertion.h"
#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/directions.h"
#include "position/geometry.h"

static constexpr int PawnDoubleRank[2] = {3, 4};

// Pieces of one type that reach T: by a jump (knights) or along a clear line.
static void PushPiecesOnto(int Type, int LineMask, int T) {
  for (int j = gNrPieces[Type][gColor] - 1; j >= 0; j--) {
    const int s = gSquare[Type * 16 + j][gColor];
    if (!(gOnLine[T - s] & LineMask)) continue;
    if (Type != N && !IsPathClear(s, T)) continue;
    PushPieceMove(s, T);
  }
}

void GenerateInterposing(int KingSq, int Step) {
  const int pawn = PieceCode[P][gColor];
  const int forward = PawnPushDir[gColor];
  const u8 castle_ep = CURRENT.CastleEp;
  const int ep_target = EnPassantPawnSquare() + forward;
  // With the checker next to the king the walk ends at once and nothing is pushed.
  for (int t = KingSq + Step; gBoard[t] == EMPTY; t += Step) {
    if (gBoard[t - forward] == pawn) {
      if (IsBackRank(t))
        PushPromotions(t - forward, t, MOVE_TYPE_PROM_Q);
      else
        PushMove(MakeMove(t - forward, t, MOVE_TYPE_SIMPLE_PAWN));
    }
    // For White and t = 52 the rank is 3, so 36 must be empty and the pawn must stand on 20.
    if ((t >> 4) == PawnDoubleRank[gColor] && gBoard[t - forward] == EMPTY &&
        gBoard[t - 2 * forward] == pawn)
      PushMove(MakeMove(t - 2 * forward, t, MOVE_TYPE_DOUBLE_PAWN));
    if ((castle_ep & 0x0F) && t == ep_target) PushEnPassantCaptures();
    PushPiecesOnto(N, MASK_ONLINE_N, t);
    PushPiecesOnto(B, MASK_ONLINE_B, t);
    PushPiecesOnto(R, MASK_ONLINE_R, t);
    PushPiecesOnto(Q, MASK_ONLINE_Q, t);
  }
}

void PushEnPassantCaptures() {
  // The capturers stand beside the pawn that made the double push.
  const int victim = EnPassantPawnSquare();
  const int target = victim + PawnPushDir[gColor];
  const int pawn = PieceCode[P][gColor];
  if (gBoard[victim - 1] == pawn) PushMove(MakeMove(victim - 1, target, MOVE_TYPE_EN_PASSANT));
  if (gBoard[victim + 1] == pawn) PushMove(MakeMove(victim + 1, target, MOVE_TYPE_EN_PASSANT));
}

void GenerateEvasionK(int Excluded) {
  const int from = gSquare[KING_SLOT][gColor];
  const int lo = gMoveIx;
  for (int i = 7; i >= 0; i--) {
    const int to = from + QueenDir[i];
    if (to == Excluded) continue;
    ASSERT(CURRENT.AttacksValid);
    const int c = gBoard[to];
    if (c == EMPTY) {
      PushPieceMove(from, to);
    } else if (IsEnemyPiece(c) && gAttackers[gColor ^ 1][to] == 0) {
      // Stable by descending value: after the last entry worth at least the
      // victim (an empty target counts as a pawn).
      const int value = PieceValue[c & 7];
      // Entries worth less than the victim are stepped over backwards, but not past lo. With a
      // queen and a knight already listed, a captured rook goes between them.
      int at = gMoveIx;
      while (at > lo && PieceValue[gBoard[gMoveStack[at - 1].To] & 7] < value) at--;
      // Pushing first grows the stack by one, which gives the shift below its free slot.
      PushMove(MakeMove(from, to, MOVE_TYPE_CAPT));
      for (int k = gMoveIx - 1; k > at; k--) gMoveStack[k] = gMoveStack[k - 1];
      gMoveStack[at] = MakeMove(from, to, MOVE_TYPE_CAPT);
    }
  }
}
