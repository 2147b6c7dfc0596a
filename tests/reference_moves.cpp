/*
 * Finds moves, checks and attacks by scanning a plain board square by square, without help from
 * the engine's own tables. The public functions read the engine's globals through a fresh tPlain
 * copy, so they answer for the position the engine holds at the time of the call. Pseudo moves are
 * generated from that copy; each is then tested by playing it on another copy and looking outward
 * from a king. Only ReferencePerft moves the engine's own position, and it takes each move back
 * before the next.
 */
#include "tests/reference_moves.h"

#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "tests/play_move.h"

namespace {

// Squares are numbered 16 * rank + file, so 33 is two ranks up and one file right, and 14 is one
// rank up and two files left.
constexpr int kKnight[8] = {33, 31, 18, 14, -14, -18, -31, -33};
constexpr int kDiagonal[4] = {15, 17, -15, -17};
constexpr int kStraight[4] = {1, -1, 16, -16};
constexpr int kKing[8] = {1, -1, 16, -16, 15, 17, -15, -17};

// A step over the side edge sets bit 3 instead of wrapping: h1 is 7, and 7 + 1 = 8 is rejected,
// while a2 is 16. The range test comes first, so a square that passes can also index Cell.
bool OnBoard(int s) { return s >= 0 && s < 128 && (s & 0x88) == 0; }

// Apply changes only Cell. Color therefore still names the mover after a move has been played on
// the copy, and the legality and check tests below rely on that.
struct tPlain {
  int Cell[128];  // engine piece codes on the 64 squares, 0 elsewhere
  int Color;
  int CastleEp;
};

int TypeOf(int p) { return p & 7; }
bool IsColor(int p, int color) {
  if (p == 0) return false;
  return color == WHITE ? (p & MASK_WHITE) != 0 : (p & MASK_BLACK) != 0;
}

tPlain CopyEngine() {
  tPlain b;
  for (int s = 0; s < 128; s++) b.Cell[s] = OnBoard(s) ? gBoard[s] : 0;
  b.Color = gColor;
  b.CastleEp = CURRENT.CastleEp;
  return b;
}

bool Attacked(const tPlain& b, int s, int by) {
  const int pawnFrom = by == WHITE ? -16 : 16;  // pawns of `by` stand behind s
  for (int side : {-1, 1}) {
    const int t = s + pawnFrom + side;
    if (OnBoard(t) && IsColor(b.Cell[t], by) && TypeOf(b.Cell[t]) == P) return true;
  }
  for (int d : kKnight) {
    const int t = s + d;
    if (OnBoard(t) && IsColor(b.Cell[t], by) && TypeOf(b.Cell[t]) == N) return true;
  }
  for (int d : kKing) {
    const int t = s + d;
    if (OnBoard(t) && IsColor(b.Cell[t], by) && TypeOf(b.Cell[t]) == K) return true;
  }
  // Indices 0-3 are diagonals and 4-7 straight lines. The first piece met settles a ray: one of
  // the other color blocks it, even with an attacker behind.
  for (int i = 0; i < 8; i++) {
    const bool diagonal = i < 4;
    const int d = diagonal ? kDiagonal[i] : kStraight[i - 4];
    int t = s + d;
    while (OnBoard(t) && b.Cell[t] == 0) t += d;
    if (!OnBoard(t) || !IsColor(b.Cell[t], by)) continue;
    const int type = TypeOf(b.Cell[t]);
    if (type == Q || type == (diagonal ? B : R)) return true;
  }
  return false;
}

// The callers pass the result straight to Attacked without testing for -1, so the position must
// hold a king of that color.
int KingSquare(const tPlain& b, int color) {
  for (int s = 0; s < 128; s++)
    if (OnBoard(s) && IsColor(b.Cell[s], color) && TypeOf(b.Cell[s]) == K) return s;
  return -1;
}

// Plays the move on the copy, by the rules alone.
void Apply(tPlain& b, tMove m) {
  const int p = b.Cell[m.From];
  b.Cell[m.From] = 0;
  b.Cell[m.To] = p;
  // The captured pawn stands on the mover's rank and the target's file: for b5c6, 65 and 82 give
  // 64 | 2 = 66, which is c5.
  if (m.Type == MOVE_TYPE_EN_PASSANT) b.Cell[(m.From & 0x70) | (m.To & 7)] = 0;
  if (m.Type == MOVE_TYPE_CASTLE) {
    const bool kingSide = m.To > m.From;
    // For e1g1 the rook goes from 4 + 3 = 7 to 5; for e1c1 it goes from 0 to 3.
    const int rookFrom = kingSide ? m.From + 3 : m.From - 4;
    const int rookTo = kingSide ? m.From + 1 : m.From - 1;
    b.Cell[rookTo] = b.Cell[rookFrom];
    b.Cell[rookFrom] = 0;
  }
  if (m.Type >= MOVE_TYPE_PROM_Q) {
    // The order must match that of the promotion move types, which start at MOVE_TYPE_PROM_Q.
    static const int kProm[4] = {Q, R, B, N};
    b.Cell[m.To] = PieceCode[kProm[m.Type - MOVE_TYPE_PROM_Q]][b.Color];
  }
}

void AddPawnMove(std::vector<tMove>& out, int from, int to, int plainType) {
  const int rank = to >> 4;
  if (rank == 0 || rank == 7) {
    for (int t = MOVE_TYPE_PROM_Q; t <= MOVE_TYPE_PROM_N; t++) out.push_back(MakeMove(from, to, t));
  } else {
    out.push_back(MakeMove(from, to, plainType));
  }
}

void PawnMoves(const tPlain& b, int s, std::vector<tMove>& out) {
  const int us = b.Color;
  const int fwd = us == WHITE ? 16 : -16;
  const int startRank = us == WHITE ? 1 : 6;
  const int t = s + fwd;
  if (OnBoard(t) && b.Cell[t] == 0) {
    AddPawnMove(out, s, t, MOVE_TYPE_SIMPLE_PAWN);
    // From the start rank the second square is always on the board, so it needs no OnBoard test.
    // The enclosing condition already ensures that the first square is empty.
    if ((s >> 4) == startRank && b.Cell[t + fwd] == 0)
      out.push_back(MakeMove(s, t + fwd, MOVE_TYPE_DOUBLE_PAWN));
  }
  for (int side : {-1, 1}) {
    const int c = t + side;
    if (!OnBoard(c)) continue;
    if (IsColor(b.Cell[c], us ^ 1)) AddPawnMove(out, s, c, MOVE_TYPE_CAPT);
    if (b.CastleEp & EP_VALID) {
      const int epSquare = 16 * (us == WHITE ? 5 : 2) + (b.CastleEp & EP_FILE);
      const int victim = (s & 0x70) | (c & 7);
      // The flag alone is not enough: an enemy pawn must really stand beside the mover. With White
      // to move and file 2, epSquare is 16 * 5 + 2 = 82, c6.
      if (c == epSquare && b.Cell[c] == 0 && b.Cell[victim] == PieceCode[P][us ^ 1])
        out.push_back(MakeMove(s, c, MOVE_TYPE_EN_PASSANT));
    }
  }
}

void StepMoves(const tPlain& b, int s, const int* dirs, int n, bool slide,
               std::vector<tMove>& out) {
  for (int i = 0; i < n; i++) {
    for (int t = s + dirs[i]; OnBoard(t); t += dirs[i]) {
      if (b.Cell[t] == 0) {
        out.push_back(MakeMove(s, t, MOVE_TYPE_SIMPLE));
      } else {
        if (IsColor(b.Cell[t], b.Color ^ 1)) out.push_back(MakeMove(s, t, MOVE_TYPE_CAPT));
        break;
      }
      if (!slide) break;
    }
  }
}

void CastlingMoves(const tPlain& b, std::vector<tMove>& out) {
  const int us = b.Color;
  const int e = us == WHITE ? 4 : 116;
  const int them = us ^ 1;
  if (b.Cell[e] != PieceCode[K][us] || Attacked(b, e, them)) return;
  const int shortRight = us == WHITE ? CASTLE_WHITE_SHORT : CASTLE_BLACK_SHORT;
  const int longRight = us == WHITE ? CASTLE_WHITE_LONG : CASTLE_BLACK_LONG;
  const bool rookH = IsColor(b.Cell[e + 3], us) && TypeOf(b.Cell[e + 3]) == R;
  const bool rookA = IsColor(b.Cell[e - 4], us) && TypeOf(b.Cell[e - 4]) == R;
  // The king still stands on its home square during these tests. That hides no attacker, because a
  // slider behind it along the rank would be giving check, and the function would have returned
  // above. On the long side e - 3 must be empty but may be attacked, since the king never crosses
  // it.
  if ((b.CastleEp & shortRight) && rookH && b.Cell[e + 1] == 0 && b.Cell[e + 2] == 0 &&
      !Attacked(b, e + 1, them) && !Attacked(b, e + 2, them))
    out.push_back(MakeMove(e, e + 2, MOVE_TYPE_CASTLE));
  if ((b.CastleEp & longRight) && rookA && b.Cell[e - 1] == 0 && b.Cell[e - 2] == 0 &&
      b.Cell[e - 3] == 0 && !Attacked(b, e - 1, them) && !Attacked(b, e - 2, them))
    out.push_back(MakeMove(e, e - 2, MOVE_TYPE_CASTLE));
}

}  // namespace

std::vector<tMove> ReferencePseudoMoves() {
  const tPlain b = CopyEngine();
  std::vector<tMove> out;
  for (int s = 0; s < 128; s++) {
    if (!OnBoard(s) || !IsColor(b.Cell[s], b.Color)) continue;
    switch (TypeOf(b.Cell[s])) {
      case P: PawnMoves(b, s, out); break;
      case N: StepMoves(b, s, kKnight, 8, false, out); break;
      case B: StepMoves(b, s, kDiagonal, 4, true, out); break;
      case R: StepMoves(b, s, kStraight, 4, true, out); break;
      case Q:
        StepMoves(b, s, kDiagonal, 4, true, out);
        StepMoves(b, s, kStraight, 4, true, out);
        break;
      case K:
        StepMoves(b, s, kKing, 8, false, out);
        CastlingMoves(b, out);
        break;
    }
  }
  return out;
}

// Scanning after the move covers pins, king moves and en passant alike, including the case where
// both pawns leave a rank and open it to a rook. Move must belong to the side to move.
bool ReferenceIsLegal(tMove Move) {
  tPlain b = CopyEngine();
  Apply(b, Move);
  return !Attacked(b, KingSquare(b, b.Color), b.Color ^ 1);
}

bool ReferenceGivesCheck(tMove Move) {
  tPlain b = CopyEngine();
  Apply(b, Move);
  return Attacked(b, KingSquare(b, b.Color ^ 1), b.Color);
}

std::vector<tMove> ReferenceLegalMoves() {
  std::vector<tMove> legal;
  for (tMove m : ReferencePseudoMoves())
    if (ReferenceIsLegal(m)) legal.push_back(m);
  return legal;
}

tAttacks ReferenceAttackers(int s, int color) {
  const tPlain b = CopyEngine();
  tAttacks w = 0;
  // Squares off the board read as empty, so neither a step over the edge nor a ray that finds no
  // piece sets a bit.
  auto at = [&](int t) { return OnBoard(t) ? b.Cell[t] : 0; };
  auto is = [&](int t, int type) { return IsColor(at(t), color) && TypeOf(at(t)) == type; };
  if (color == WHITE) {
    if (is(s - 15, P)) w |= 1u << 0;
    if (is(s - 17, P)) w |= 1u << 1;
  } else {
    if (is(s + 15, P)) w |= 1u << 2;
    if (is(s + 17, P)) w |= 1u << 3;
  }
  // Unlike in kKnight, the order matters here: the index is the bit offset.
  static const int kKnightBits[8] = {14, 31, 33, 18, -14, -31, -33, -18};
  for (int i = 0; i < 8; i++)
    if (is(s + kKnightBits[i], N)) w |= 1u << (4 + i);
  static const int kQueenBits[8] = {-1, 15, 16, 17, 1, -15, -16, -17};
  for (int i = 0; i < 8; i++) {
    const int d = kQueenBits[i];
    if (is(s + d, K)) w |= 1u << 28;
    int t = s + d;
    while (OnBoard(t) && b.Cell[t] == 0) t += d;
    const bool diagonal = i & 1;
    if (is(t, Q)) w |= 1u << (20 + i);
    // Odd indices are diagonals, and i / 2 numbers the four directions of each kind. A rook along
    // +16 (i = 2) sets bit 16 + 1 = 17, a bishop along +17 (i = 3) bit 12 + 1 = 13, and a queen
    // along +16 bit 22.
    if (is(t, diagonal ? B : R)) w |= 1u << ((diagonal ? 12 : 16) + i / 2);
  }
  return w;
}

bool ReferenceInCheck(int color) {
  const tPlain b = CopyEngine();
  return Attacked(b, KingSquare(b, color), color ^ 1);
}

uint64_t ReferencePerft(int Depth) {
  if (Depth == 0) return 1;
  const std::vector<tMove> moves = ReferenceLegalMoves();
  // The last ply is counted without being played, which gives the same total because every listed
  // move is already legal.
  if (Depth == 1) return moves.size();
  uint64_t n = 0;
  for (tMove m : moves) {
    PlayMove(m);
    n += ReferencePerft(Depth - 1);
    UndoNextMove();
  }
  return n;
}
