/*
 * Parses a FEN into a tFenPosition, or refuses it with a short reason. ReadFen lays the placement
 * out on a local 0x88 mailbox, reads the side and the optional fields, and only then tests kings,
 * piece counts and checks, which need the whole board and the side to move. Castling and
 * en-passant claims that the board does not back are dropped, not refused. The letters are copied
 * to the output last, so a refusal leaves it partly filled.
 */
#include "position/fen.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "position/board.h"
#include "position/directions.h"

namespace {

// strchr also finds the terminating zero, so without the first test the end of the text would pass
// for a piece.
bool IsPieceLetter(char c) { return c != 0 && strchr("PNBRQKpnbrqk", c) != nullptr; }

int LetterColor(char c) { return (c >= 'a' && c <= 'z') ? BLACK : WHITE; }

// The FEN letter of a type and colour.
char Letter(int type, int color) { return "PNBRQKpnbrqk"[type + 6 * color]; }

// The placement on a 0x88 mailbox, for the checks below.
struct tCells {
  // Indexed by 16 * rank + file, 0 when empty; Get answers '#' off the board, which ends a slide
  // and matches no piece letter.
  char At[128];
  char Get(int s) const { return IsOnBoard(s) ? At[s] : '#'; }
};

// The pieces of color that attack s, each counted once.
int CountAttackers(const tCells& b, int s, int color) {
  int n = 0;
  // A pawn attacks along its capture directions, so its square is found by stepping back from s.
  for (int d : PawnCaptDir[color])
    if (b.Get(s - d) == Letter(P, color)) n++;
  for (int d : KnightDir)
    if (b.Get(s + d) == Letter(N, color)) n++;
  for (int i = 0; i < 8; i++) {
    const int d = QueenDir[i];
    if (b.Get(s + d) == Letter(K, color)) n++;
    // The slide starts on the neighbour again: a king counted there stops it but matches no
    // slider, so it is not counted twice.
    int t = s + d;
    while (b.Get(t) == 0) t += d;
    const char c = b.Get(t);
    const char line = (i & 1) ? Letter(B, color) : Letter(R, color);
    if (c == line || c == Letter(Q, color)) n++;
  }
  return n;
}

int FindKing(const tCells& b, int color) {
  for (int s = 0; s < 128; s++)
    if (IsOnBoard(s) && b.At[s] == Letter(K, color)) return s;
  return -1;
}

// Why the piece lists (one king, at most 15 of a kind) and the picker
// cannot hold the placement; null when they can.
const char* ListsRefusal(const tCells& b, int SideToMove) {
  int count[6][2] = {};
  for (int s = 0; s < 128; s++)
    if (IsOnBoard(s) && b.At[s]) {
      const char c = b.At[s];
      static const char Types[] = "PNBRQK";
      const int type = (int)(strchr(Types, toupper((unsigned char)c)) - Types);
      count[type][LetterColor(c)]++;
      if (type == P && IsBackRank(s)) return "a pawn on the first or last rank";
    }
  for (int color = WHITE; color <= BLACK; color++) {
    int total = 0;
    for (int type = P; type <= K; type++) total += count[type][color];
    const int pawns = count[P][color];
    // Pieces beyond the starting set must be promoted pawns: three knights and two queens make
    // promoted 2, which leaves room for at most six pawns.
    int promoted = 0;
    for (int type = N; type <= R; type++)
      if (count[type][color] > 2) promoted += count[type][color] - 2;
    if (count[Q][color] > 1) promoted += count[Q][color] - 1;
    if (count[K][color] != 1) return "not one king of each colour";
    if (pawns > 8 || total > 16 || promoted > 8 - pawns) return "more pieces than a side can have";
  }
  // FindKing cannot return -1 from here on, because the loop has refused any side without exactly
  // one king.
  const int them = SideToMove ^ 1;
  if (CountAttackers(b, FindKing(b, them), SideToMove) > 0)
    return "the side not to move is in check";
  if (CountAttackers(b, FindKing(b, SideToMove), them) > 2)
    return "more than two pieces give check";
  return nullptr;
}

// A right stands only with the king and that rook on their start squares.
int BackedCastling(const tCells& b, int Rights) {
  static const struct { int Right, King, Rook; char KingLetter, RookLetter; } Need[4] = {
      {CASTLE_WHITE_SHORT, 4, 7, 'K', 'R'},
      {CASTLE_WHITE_LONG, 4, 0, 'K', 'R'},
      {CASTLE_BLACK_SHORT, 116, 119, 'k', 'r'},
      {CASTLE_BLACK_LONG, 116, 112, 'k', 'r'},
  };
  // Both entries of a colour name the same king square, so a displaced king clears both rights, a
  // missing rook only its own.
  for (const auto& n : Need)
    if (b.At[n.King] != n.KingLetter || b.At[n.Rook] != n.RookLetter) Rights &= ~n.Right;
  return Rights;
}

// The pawn that double-pushed must stand in front of the e.p. square, with
// the square and the one it came from empty.
bool EnPassantBacked(const tCells& b, int Square, int SideToMove) {
  // With White to move and e6 (84), forward is 16: a black pawn must stand on 68, with 84 and 100
  // empty. ReadFen tests the rank first, which keeps both neighbours on the board.
  const int forward = PawnPushDir[SideToMove];
  return b.At[Square - forward] == Letter(P, SideToMove ^ 1) && b.At[Square] == 0 &&
         b.At[Square + forward] == 0;
}

// Like "%d", but out-of-range values saturate, and the counter can still
// grow by one per record without overflowing.
int ReadClock(const char* Text) {
  char* end;
  const long v = strtol(Text, &end, 10);
  if (end == Text) return 0;
  if (v > INT_MAX - MAX_PLY) return INT_MAX - MAX_PLY;
  if (v < INT_MIN) return INT_MIN;
  return (int)v;
}

bool Refuse(const char** Reason, const char* Why) {
  if (Reason) *Reason = Why;
  return false;
}

// Why the placement character c, read at file of its rank, cannot stand there.
const char* PlacementFault(char c, int file) {
  // ReadFen has already turned c down, so a piece letter or digit here can only mean an overfull
  // rank.
  if (IsPieceLetter(c) || (c >= '1' && c <= '8')) return "a rank of more than eight squares";
  if (c == 0) return "the placement ends early";
  if (c == '/' || (c == ' ' && file < 8)) return "a rank of fewer than eight squares";
  if (c == ' ') return "fewer than eight ranks";
  return "an unknown character in the placement";
}

}  // namespace

bool ReadFen(const char* Fen, tFenPosition& Out, const char** Reason) {
  memset(&Out, 0, sizeof Out);
  tCells b;
  memset(b.At, 0, sizeof b.At);

  const char* p = Fen;
  int file = 0, rank = 7;
  // Ends once the last square is filled, so rank never drops below 0. The zero that ends the text
  // fits no branch and is refused before anything behind it is read. For a first rank of 4k3, the
  // 4 moves file to 4, k lands on 16 * 7 + 4 = 116 and the 3 brings file to 8.
  while (!(rank == 0 && file == 8)) {
    const char c = *p++;
    if (IsPieceLetter(c) && file < 8) {
      b.At[16 * rank + file++] = c;
    } else if (c >= '1' && c <= '8' && file + (c - '0') <= 8) {
      file += c - '0';
    } else if (c == '/' && file == 8) {
      rank--;
      file = 0;
    } else {
      return Refuse(Reason, PlacementFault(c, file));
    }
  }
  if (IsPieceLetter(p[0]) || isdigit((unsigned char)p[0]))
    return Refuse(Reason, "a rank of more than eight squares");
  if (p[0] == '/') return Refuse(Reason, "more than eight ranks");
  if (p[0] == 0) return Refuse(Reason, "no side to move");
  if (p[0] != ' ') return Refuse(Reason, "no blank after the placement");
  if (p[1] != 'w' && p[1] != 'b') return Refuse(Reason, "a side to move other than w or b");
  Out.Color = p[1] == 'w' ? WHITE : BLACK;
  p += 2;

  int rights = 0, ep_square = -1;
  if (*p == ' ') {
    p++;
    bool go_on = true;
    if (*p == '-') {
      p++;
    } else if (*p && strchr("KQkq", *p)) {
      static const struct { char Letter; int Right; } Order[4] = {
          {'K', CASTLE_WHITE_SHORT}, {'Q', CASTLE_WHITE_LONG},
          {'k', CASTLE_BLACK_SHORT}, {'q', CASTLE_BLACK_LONG}};
      // One pass in fixed order takes each letter at most once: KQkq is read whole, but qK stops
      // after q, and the missing blank then leaves the later fields unread.
      for (const auto& o : Order)
        if (*p == o.Letter) {
          rights |= o.Right;
          p++;
        }
    } else {
      go_on = false;
    }
    if (go_on && *p == ' ') {
      p++;
      if (*p == '-') {
        p++;
      } else if (p[0] >= 'a' && p[0] <= 'h' && p[1] >= '1' && p[1] <= '8') {
        ep_square = 16 * (p[1] - '1') + (p[0] - 'a');
        p += 2;
      } else {
        go_on = false;
      }
      if (go_on && *p == ' ') Out.Rule50 = ReadClock(p + 1);
    }
  }

  if (ep_square >= 0 && ep_square >> 4 != (Out.Color == WHITE ? 5 : 2))
    return Refuse(Reason, "an en-passant square on the wrong rank");
  if (const char* why = ListsRefusal(b, Out.Color)) return Refuse(Reason, why);

  Out.CastleEp = BackedCastling(b, rights);
  if (ep_square >= 0 && EnPassantBacked(b, ep_square, Out.Color))
    Out.CastleEp |= EP_VALID | (ep_square & 7);
  for (int r = 0; r < 8; r++)
    for (int f = 0; f < 8; f++) Out.Letter[r][f] = b.At[16 * r + f];
  return true;
}
