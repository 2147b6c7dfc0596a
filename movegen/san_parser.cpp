/*
 * Reads a move text into a pattern, then generates the moves of the position and returns the first
 * that fits it. The readers set only what the text states, and the pattern's defaults let
 * everything else match. gColor must already be the mover's, because pawn captures and castling
 * derive squares from it. Characters after the part that is read, such as a check sign, are
 * ignored.
 */
#include "movegen/san_parser.h"

#include <cstring>

#include "movegen/all_moves.h"
#include "movegen/move_gen.h"
#include "position/assertion.h"
#include "position/board.h"

namespace {

// What a move must have to match the text.
struct tPattern {
  int Piece = P;
  int Target = -1;
  int Origin = 0;
  int OriginMask = 0;  // 0 none, 0x07 file, 0x70 rank, 0x77 the whole square
  int Promotion = -1;  // a MOVE_TYPE_PROM_ value, or -1 for any
};

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }
// For example, e4 gives 16 * 3 + 4 = 52.
int Square(char File, char Rank) { return 16 * (Rank - '1') + (File - 'a'); }

// A target square at Text; false when the text has none there.
bool ReadTarget(const char* Text, tPattern& Pattern) {
  if (!IsFile(Text[0]) || !IsRank(Text[1])) return false;
  Pattern.Target = Square(Text[0], Text[1]);
  return true;
}

void ReadPromotion(const char* Text, tPattern& Pattern) {
  if (*Text == '=') Text++;
  const char* letters = "QRBN";
  // strchr also finds the terminating zero, so the end of the text has to be excluded first.
  const char* found = *Text ? strchr(letters, *Text) : nullptr;
  // Relies on the promotion types being consecutive in the order of the letters.
  if (found) Pattern.Promotion = MOVE_TYPE_PROM_Q + (int)(found - letters);
}

bool ReadPawnMove(const char* Text, tPattern& Pattern) {
  if (Text[1] != 'x') {
    if (!ReadTarget(Text, Pattern)) return false;
    ReadPromotion(Text + 2, Pattern);
    return true;
  }
  if (!ReadTarget(Text + 2, Pattern)) return false;
  // The capturer stands on the named file, one rank behind the target.
  const int rank = (Pattern.Target >> 4) + (gColor == WHITE ? -1 : 1);
  if (rank < 0 || rank > 7) return false;
  // For White's exd5 the target is 67, the rank 3 and the origin 16 * 3 + 4 = 52.
  Pattern.Origin = 16 * rank + (Text[0] - 'a');
  Pattern.OriginMask = 0x77;
  ReadPromotion(Text + 4, Pattern);
  return true;
}

bool ReadPieceMove(const char* Text, tPattern& Pattern) {
  // The letters follow the piece type codes from N = 1, so R at index 2 gives 3.
  Pattern.Piece = (int)(strchr("NBRQK", Text[0]) - "NBRQK") + 1;
  const char* c = Text + 1;
  if (*c == 'x') c++;
  if (IsRank(*c)) {
    Pattern.Origin = 16 * (*c - '1');
    Pattern.OriginMask = 0x70;
    c++;
    if (*c == 'x') c++;
    return ReadTarget(c, Pattern);
  }
  if (!IsFile(*c)) return false;
  if (IsRank(c[1])) {
    const char* after = c + 2;
    if (*after == 'x') after++;
    // A square is the origin only if another file letter follows: Ng1f3 has one, Nf3 does not.
    if (!IsFile(*after)) return ReadTarget(c, Pattern);
    Pattern.Origin = Square(c[0], c[1]);
    Pattern.OriginMask = 0x77;
    return ReadTarget(after, Pattern);
  }
  Pattern.Origin = *c - 'a';
  Pattern.OriginMask = 0x07;
  c++;
  if (*c == 'x') c++;
  return ReadTarget(c, Pattern);
}

bool ReadPattern(const char* Text, tPattern& Pattern) {
  // This prefix also matches O-O-O, so the longer text is told apart below.
  if (strncmp(Text, "O-O", 3) == 0) {
    Pattern.Piece = K;
    const bool long_side = strncmp(Text, "O-O-O", 5) == 0;
    Pattern.Target = (gColor == WHITE ? 0 : 112) + (long_side ? 2 : 6);
    return true;
  }
  if (IsFile(Text[0])) return ReadPawnMove(Text, Pattern);
  if (Text[0] && strchr("NBRQK", Text[0])) return ReadPieceMove(Text, Pattern);
  return false;
}

}  // namespace

tMove ParseSanMove(const char* Text) {
  tMove none;
  none.All = 0;
  tPattern pattern;
  if (!ReadPattern(Text, pattern)) return none;

  tMove moves[MAX_MOVES];
  int nr_moves;
  GenerateAllMoves(moves, nr_moves);
  ASSERT(nr_moves <= MAX_MOVES);
  for (int i = 0; i < nr_moves; i++) {
    const tMove m = moves[i];
    if (m.To != pattern.Target) continue;
    // The XOR keeps the bits in which the squares differ, and the mask drops those the text left
    // open.
    if (pattern.OriginMask & (m.From ^ pattern.Origin)) continue;
    if ((gBoard[m.From] & 7) != pattern.Piece) continue;
    if (pattern.Promotion >= 0 && m.Type != pattern.Promotion) continue;
    return m;
  }
  return none;
}
