#include "position/attack_table.h"

#include "position/board.h"
#include "position/board_state.h"
#include "position/directions.h"
#include "position/geometry.h"

tAttacks gAttackers[2][128];
tAttackStackEntry gAttackStack[MAX_ATTACK_STACK];
int gAttackStackIx;

enum : u32 { SLIDER_BITS = 0x0FFFF000 };

void AttackStackUnwind(int Ix) {
  ASSERT(Ix <= gAttackStackIx);
  for (int i = gAttackStackIx - 1; i >= Ix; i--) {
    ASSERT((i >= 0) && (i < (MAX_ATTACK_STACK)));
    *gAttackStack[i].Where = gAttackStack[i].Old;
  }
  gAttackStackIx = Ix;
}

static inline void ToggleIfPiece(int t, int color, int Bits) {
  if (IS_PIECE(gBoard[t])) AttackersToggle(gAttackers[color][t], Bits);
}

template <int Count>
static inline void ToggleLines(int s, const int (&Dirs)[Count], int FirstBit, int color) {
  for (int i = 0; i < Count; i++) ToggleIfPiece(LineEnd(s, -Dirs[i]), color, 1 << (FirstBit + i));
}

void AttackersToggleAttacksBy(int s, int p, int color) {
  switch (p & 7) {
    case P:
      ToggleIfPiece(s + PawnCaptDir[color][0], color, 1 << (2 * color));
      ToggleIfPiece(s + PawnCaptDir[color][1], color, 2 << (2 * color));
      break;
    case N:
      for (int i = 0; i < 8; i++) ToggleIfPiece(s - KnightDir[i], color, 1 << (4 + i));
      break;
    case B:
      ToggleLines(s, BishopDir, 12, color);
      break;
    case R:
      ToggleLines(s, RookDir, 16, color);
      break;
    case Q:
      ToggleLines(s, QueenDir, 20, color);
      break;
    case K:
      for (int d : QueenDir) ToggleIfPiece(s + d, color, ATTACK_MASK_K);
      break;
    default:
      ASSERT(0);
  }
}

template <int Count>
static inline void CarryLines(int s, tAttacks w, const int (&Dirs)[Count], int FirstBit,
                              int color) {
  for (int i = 0; i < Count; i++)
    if (w & (1u << (FirstBit + i))) ToggleIfPiece(LineEnd(s, -Dirs[i]), color, 1 << (FirstBit + i));
}

void AttackersToggleThrough(int s) {
  for (int color = WHITE; color <= BLACK; color++) {
    const tAttacks w = gAttackers[color][s];
    if (!(w & SLIDER_BITS)) continue;
    CarryLines(s, w, BishopDir, 12, color);
    CarryLines(s, w, RookDir, 16, color);
    CarryLines(s, w, QueenDir, 20, color);
  }
}

void AttackersArrive(int s, int p, int color) {
  AttackersToggleAttacksBy(s, p, color);
  tAttacks white = 0, black = 0;
  AttackersCompute(s, white, black);
  AttackersAssign(gAttackers[WHITE][s], white);
  AttackersAssign(gAttackers[BLACK][s], black);
  AttackersToggleThrough(s);
}

void AttackersMovePiece(int from, int to, int p, int color) {
  gBoard[to] = EMPTY;
  AttackersToggleAttacksBy(from, p, color);
  AttackersToggleThrough(from);
  gBoard[to] = p;
  AttackersArrive(to, p, color);
}

void AttackersCompute(int s, tAttacks& White, tAttacks& Black) {
  if (gBoard[s - 15] == WHITE_PAWN) White ^= 1u << 0;
  if (gBoard[s - 17] == WHITE_PAWN) White ^= 1u << 1;
  if (gBoard[s + 15] == BLACK_PAWN) Black ^= 1u << 2;
  if (gBoard[s + 17] == BLACK_PAWN) Black ^= 1u << 3;

  const int wk = gSquare[KING_SLOT][WHITE];
  const int bk = gSquare[KING_SLOT][BLACK];
  if (wk >= 0 && (gOnLine[s - wk] & MASK_ONLINE_K)) White ^= ATTACK_MASK_K;
  if (bk >= 0 && (gOnLine[s - bk] & MASK_ONLINE_K)) Black ^= ATTACK_MASK_K;

  for (int i = 0; i < 4; i++) {
    int c = gBoard[LineEnd(s, BishopDir[i])];
    if (c == WHITE_BISHOP) White ^= 1u << (12 + i);
    else if (c == BLACK_BISHOP) Black ^= 1u << (12 + i);
    else if (c == WHITE_QUEEN) White ^= 1u << (21 + 2 * i);
    else if (c == BLACK_QUEEN) Black ^= 1u << (21 + 2 * i);

    c = gBoard[LineEnd(s, RookDir[i])];
    if (IsRook(c, WHITE)) White ^= 1u << (16 + i);
    else if (IsRook(c, BLACK)) Black ^= 1u << (16 + i);
    else if (c == WHITE_QUEEN) White ^= 1u << (20 + 2 * i);
    else if (c == BLACK_QUEEN) Black ^= 1u << (20 + 2 * i);

    for (int j = i; j < 8; j += 4) {
      c = gBoard[s + KnightDir[j]];
      if (c == WHITE_KNIGHT) White ^= 1u << (4 + j);
      else if (c == BLACK_KNIGHT) Black ^= 1u << (4 + j);
    }
  }
}

// The castling rook, put back in its corner for the king's replay.
static void ReplayCastle(const tMove m, int color) {
  const int k = CastleRookIndex(color, m.From, m.To);
  const int rf = CastleRook[k][0], rt = CastleRook[k][1];
  const int r = gBoard[rt];
  gBoard[rt] = EMPTY;
  gBoard[rf] = r;
  AttackersMovePiece(m.From, m.To, gBoard[m.To], color);
  gBoard[rf] = EMPTY;
  gBoard[rt] = r;
  AttackersMovePiece(rf, rt, r, color);
}

static void ReplayPromotion(const tMove m, int v, int color) {
  const int n = gBoard[m.To];
  if (v != 0) {
    gBoard[m.To] = EMPTY;
    AttackersToggleAttacksBy(m.To, v, color ^ 1);
    AttackersToggleThrough(m.To);
    gBoard[m.To] = n;
  }
  const int pawn = PieceCode[P][color];
  AttackersMovePiece(m.From, m.To, pawn, color);
  AttackersToggleAttacksBy(m.To, pawn, color);
  AttackersToggleThrough(m.To);
  gBoard[m.To] = n;
  AttackersArrive(m.To, n, color);
}

void DoAttackers(int Ply, int color) {
  ASSERT((Ply >= 0) && (Ply + 1 < MAX_PLY));
  const tMove m = gBoardState[Ply].CurrentMove;
  gBoardState[Ply + 1].AttackStackIx = gAttackStackIx;
  gBoardState[Ply + 1].AttacksValid = 1;
  switch (m.Type) {
    case MOVE_TYPE_SIMPLE:
    case MOVE_TYPE_SIMPLE_PAWN:
    case MOVE_TYPE_DOUBLE_PAWN:
      AttackersMovePiece(m.From, m.To, gBoard[m.To], color);
      break;
    case MOVE_TYPE_CASTLE:
      ReplayCastle(m, color);
      break;
    case MOVE_TYPE_CAPT: {
      const int a = gBoard[m.To];
      AttackersToggleAttacksBy(m.From, a, color);
      AttackersToggleThrough(m.From);
      AttackersToggleAttacksBy(m.To, gBoardState[Ply].Captured, color ^ 1);
      AttackersToggleAttacksBy(m.To, a, color);
      break;
    }
    case MOVE_TYPE_EN_PASSANT: {
      const int c = EnPassantVictimSquare(m);
      const int e = PieceCode[P][color ^ 1];
      gBoard[c] = e;
      AttackersMovePiece(m.From, m.To, gBoard[m.To], color);
      gBoard[c] = EMPTY;
      AttackersToggleAttacksBy(c, e, color ^ 1);
      AttackersToggleThrough(c);
      break;
    }
    case MOVE_TYPE_PROM_Q:
    case MOVE_TYPE_PROM_R:
    case MOVE_TYPE_PROM_B:
    case MOVE_TYPE_PROM_N:
      ReplayPromotion(m, gBoardState[Ply].Captured, color);
      break;
    default:
      ASSERT(false);
  }
}

// Walks from K along the line to s; true when nothing stands between.
static inline bool LineReaches(int K, int s, int Mask) {
  const int d = s - K;
  if (!(gOnLine[d] & Mask)) return false;
  return LineEnd(K, gStep[d]) == s;
}

int InCheck(int color) {
  const int K = gSquare[KING_SLOT][color];
  const int o = color ^ 1;
  if (gBoard[K + PawnCaptDir[color][0]] == PieceCode[P][o] ||
      gBoard[K + PawnCaptDir[color][1]] == PieceCode[P][o] ||
      (gOnLine[K - gSquare[KING_SLOT][o]] & MASK_ONLINE_K))
    return 1;
  for (int i = N * 16; gSquare[i][o] >= 0; i++)
    if (gOnLine[K - gSquare[i][o]] & MASK_ONLINE_N) return 1;
  for (int i = B * 16; gSquare[i][o] >= 0; i++)
    if (LineReaches(K, gSquare[i][o], MASK_ONLINE_B)) return 1;
  for (int i = R * 16; gSquare[i][o] >= 0; i++)
    if (LineReaches(K, gSquare[i][o], MASK_ONLINE_R)) return 1;
  for (int i = Q * 16; gSquare[i][o] >= 0; i++)
    if (LineReaches(K, gSquare[i][o], MASK_ONLINE_Q)) return 1;
  return 0;
}
