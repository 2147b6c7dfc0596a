#include "position/attack_table.h"

#include <array>
#include <bit>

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

static constexpr int QueenDirIndex(int d) {
  int i = 0;
  while (QueenDir[i] != d) i++;
  return i;
}

// For each slider bit, the QueenDir index of the step from the attacked
// square towards its attacker (the line end the bit stands for).
static constexpr std::array<int, 32> kTowards = [] {
  std::array<int, 32> t{};
  for (int i = 0; i < 4; i++) {
    t[12 + i] = QueenDirIndex(BishopDir[i]);
    t[16 + i] = QueenDirIndex(RookDir[i]);
  }
  for (int i = 0; i < 8; i++) t[20 + i] = i;
  return t;
}();

// What the walks below rely on: QueenDir[d ^ 4] is the opposite step of
// QueenDir[d], and the bishop or rook bit of direction d is the one Compute
// derives from d.
static constexpr bool DirectionsFitTheBits() {
  for (int d = 0; d < 8; d++)
    if (QueenDir[d ^ 4] != -QueenDir[d] || kTowards[((d & 1) ? 12 : 16) + (d >> 1)] != d) return false;
  return true;
}
static_assert(DirectionsFitTheBits());

// Finders of the line end in QueenDir direction d from a square: walking
// each time, or looking up the ends that Arrive walks once for all three of
// its passes over the same lines.
struct tWalk {
  int From;
  int operator()(int d) const { return LineEnd(From, QueenDir[d]); }
};
struct tWalked {
  const int (&End)[8];
  int operator()(int d) const { return End[d]; }
};

// Toggles each of the slider bits, lowest first, in color's word of the
// piece at the far end of its line (away from the attacker).
template <class tEnds>
static inline void ToggleSliderBits(tEnds Ends, u32 Bits, int color) {
  for (; Bits; Bits &= Bits - 1) {
    const int b = std::countr_zero(Bits);
    ToggleIfPiece(Ends(kTowards[b] ^ 4), color, 1 << b);
  }
}

template <class tEnds>
static inline void ToggleAttacksBy(int s, int p, int color, tEnds Ends) {
  switch (p & 7) {
    case P:
      ToggleIfPiece(s + PawnCaptDir[color][0], color, 1 << (2 * color));
      ToggleIfPiece(s + PawnCaptDir[color][1], color, 2 << (2 * color));
      break;
    case N:
      for (int i = 0; i < 8; i++) ToggleIfPiece(s - KnightDir[i], color, 1 << (4 + i));
      break;
    case B:
      ToggleSliderBits(Ends, ATTACK_MASK_B, color);
      break;
    case R:
      ToggleSliderBits(Ends, ATTACK_MASK_R, color);
      break;
    case Q:
      ToggleSliderBits(Ends, ATTACK_MASK_Q, color);
      break;
    case K:
      for (int d : QueenDir) ToggleIfPiece(s + d, color, ATTACK_MASK_K);
      break;
    default:
      ASSERT(0);
  }
}

void AttackersToggleAttacksBy(int s, int p, int color) { ToggleAttacksBy(s, p, color, tWalk{s}); }

template <class tEnds>
static inline void ToggleThrough(int s, tEnds Ends) {
  // The words stay as they are: the toggles go to the far ends, not to s.
  const u32 white = gAttackers[WHITE][s] & SLIDER_BITS, black = gAttackers[BLACK][s] & SLIDER_BITS;
  ToggleSliderBits(Ends, white, WHITE);
  ToggleSliderBits(Ends, black, BLACK);
}

void AttackersToggleThrough(int s) { ToggleThrough(s, tWalk{s}); }

static inline void Compute(int s, const int (&End)[8], tAttacks& White, tAttacks& Black) {
  if (gBoard[s - 15] == WHITE_PAWN) White ^= 1u << 0;
  if (gBoard[s - 17] == WHITE_PAWN) White ^= 1u << 1;
  if (gBoard[s + 15] == BLACK_PAWN) Black ^= 1u << 2;
  if (gBoard[s + 17] == BLACK_PAWN) Black ^= 1u << 3;

  const int wk = gSquare[KING_SLOT][WHITE];
  const int bk = gSquare[KING_SLOT][BLACK];
  if (wk >= 0 && (gOnLine[s - wk] & MASK_ONLINE_K)) White ^= ATTACK_MASK_K;
  if (bk >= 0 && (gOnLine[s - bk] & MASK_ONLINE_K)) Black ^= ATTACK_MASK_K;

  // A queen carries the kind bits of both line kinds; the odd directions
  // are the diagonals.
  for (int d = 0; d < 8; d++) {
    const int c = gBoard[End[d]];
    const int kinds = (d & 1) ? MASK_ONLINE_B | (MASK_ONLINE_B >> 1) : MASK_ONLINE_R | (MASK_ONLINE_R >> 1);
    if (!(c & kinds)) continue;
    const int bit = (c & 7) == Q ? 20 + d : ((d & 1) ? 12 : 16) + (d >> 1);
    ((c & MASK_BLACK) ? Black : White) ^= 1u << bit;
  }

  for (int j = 0; j < 8; j++) {
    const int c = gBoard[s + KnightDir[j]];
    if (c & (MASK_ONLINE_N | (MASK_ONLINE_N >> 1))) ((c & MASK_BLACK) ? Black : White) ^= 1u << (4 + j);
  }
}

static inline void WalkAll(int s, int (&End)[8]) {
  for (int d = 0; d < 8; d++) End[d] = LineEnd(s, QueenDir[d]);
}

void AttackersCompute(int s, tAttacks& White, tAttacks& Black) {
  int end[8];
  WalkAll(s, end);
  Compute(s, end, White, Black);
}

void AttackersArrive(int s, int p, int color) {
  int end[8];
  WalkAll(s, end);
  ToggleAttacksBy(s, p, color, tWalked{end});
  tAttacks white = 0, black = 0;
  Compute(s, end, white, black);
  AttackersAssign(gAttackers[WHITE][s], white);
  AttackersAssign(gAttackers[BLACK][s], black);
  ToggleThrough(s, tWalked{end});
}

static inline bool IsSlider(int p) { return (p & 7) >= B && (p & 7) <= Q; }

// p's attacks from s and the lines through s, for p leaving s. A queen walks
// all eight lines anyway, so the lines through s cost no second walk.
static void ToggleLeaving(int s, int p, int color) {
  if ((p & 7) == Q) {
    int end[8];
    WalkAll(s, end);
    ToggleAttacksBy(s, p, color, tWalked{end});
    ToggleThrough(s, tWalked{end});
  } else {
    ToggleAttacksBy(s, p, color, tWalk{s});
    ToggleThrough(s, tWalk{s});
  }
}

// The attacks of two pieces from s: two sliders need at most the eight lines
// between them.
static void ToggleAttacksOfTwo(int s, int p1, int color1, int p2, int color2) {
  if (IsSlider(p1) && IsSlider(p2)) {
    int end[8];
    WalkAll(s, end);
    ToggleAttacksBy(s, p1, color1, tWalked{end});
    ToggleAttacksBy(s, p2, color2, tWalked{end});
  } else {
    ToggleAttacksBy(s, p1, color1, tWalk{s});
    ToggleAttacksBy(s, p2, color2, tWalk{s});
  }
}

void AttackersMovePiece(int from, int to, int p, int color) {
  gBoard[to] = EMPTY;
  ToggleLeaving(from, p, color);
  gBoard[to] = p;
  AttackersArrive(to, p, color);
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
  // The common types by plain branches first, as in DoMove.
  if (m.Type == MOVE_TYPE_SIMPLE) {
    AttackersMovePiece(m.From, m.To, gBoard[m.To], color);
    return;
  }
  if (m.Type == MOVE_TYPE_CAPT) {
    const int a = gBoard[m.To];
    ToggleLeaving(m.From, a, color);
    ToggleAttacksOfTwo(m.To, gBoardState[Ply].Captured, color ^ 1, a, color);
    return;
  }
  switch (m.Type) {
    case MOVE_TYPE_SIMPLE_PAWN:
    case MOVE_TYPE_DOUBLE_PAWN:
      AttackersMovePiece(m.From, m.To, gBoard[m.To], color);
      break;
    case MOVE_TYPE_CASTLE:
      ReplayCastle(m, color);
      break;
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
