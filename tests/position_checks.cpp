/*
 * Backs the property tests with two kinds of check. TakeSnapshot copies the engine's global state
 * and SnapshotDifference reports what changed between two copies, which shows whether a take-back
 * was exact. IncrementalStateErrors instead compares the state kept up move by move with values
 * computed afresh, using ListErrors for the board and slot lists and CastlingErrors for the
 * rights. Both return text that is empty on success, so a test compares it with "" and prints the
 * details on failure.
 */
#include "tests/position_checks.h"

#include <cstring>
#include <sstream>

#include "position/attack_table.h"
#include "position/piece_primitives.h"
#include "tests/play_move.h"
#include "tests/reference_moves.h"

tPositionSnapshot TakeSnapshot() {
  tPositionSnapshot s;
  // The zeros matter for IndexStack: only the entries below the top are copied, and
  // SnapshotDifference compares the whole array.
  memset(&s, 0, sizeof s);
  memcpy(s.Board, gBoardX, sizeof s.Board);
  memcpy(s.Square, gSquareX, sizeof s.Square);
  memcpy(s.NrPieces, gNrPieces, sizeof s.NrPieces);
  // An empty square's gIndex may keep an old slot, so such squares all get -2 and leftovers do not
  // count as differences.
  for (int sq = 0; sq < 128; sq++) s.Index[sq] = IS_PIECE(gBoard[sq]) ? gIndex[sq] : -2;
  s.IndexStackIx = gIndexStackIx;
  memcpy(s.IndexStack, gIndexStack, sizeof(int) * gIndexStackIx);
  memcpy(s.Attackers, gAttackers, sizeof s.Attackers);
  s.AttackStackIx = gAttackStackIx;
  s.PlyIx = gPlyIx;
  s.MoveIx = gMoveIx;
  s.Color = gColor;
  s.Record = CURRENT;
  return s;
}

std::string SnapshotDifference(const tPositionSnapshot& a, const tPositionSnapshot& b) {
  std::ostringstream out;
  // The array has 33 border cells before a1, so subtracting 33 gives the square number: i = 33 is
  // square 0.
  for (int i = 0; i < BOARD_CELLS; i++)
    if (a.Board[i] != b.Board[i])
      out << "cell " << i - 33 << ": " << std::hex << a.Board[i] << " -> " << b.Board[i]
          << std::dec << "\n";
  // Index 0 of the array is slot -1, hence the loop to NR_SLOTS inclusive and the slot - 1 in the
  // message.
  for (int slot = 0; slot <= NR_SLOTS; slot++)
    for (int c = 0; c < 2; c++)
      if (a.Square[slot][c] != b.Square[slot][c])
        out << "slot " << slot - 1 << " colour " << c << ": " << a.Square[slot][c] << " -> "
            << b.Square[slot][c] << "\n";
  if (memcmp(a.NrPieces, b.NrPieces, sizeof a.NrPieces)) out << "piece counts\n";
  for (int sq = 0; sq < 128; sq++)
    if (a.Index[sq] != b.Index[sq])
      out << "index of " << sq << ": " << a.Index[sq] << " -> " << b.Index[sq] << "\n";
  if (a.IndexStackIx != b.IndexStackIx || memcmp(a.IndexStack, b.IndexStack, sizeof a.IndexStack))
    out << "index stack " << a.IndexStackIx << " -> " << b.IndexStackIx << "\n";
  for (int c = 0; c < 2; c++)
    for (int sq = 0; sq < 128; sq++)
      if (a.Attackers[c][sq] != b.Attackers[c][sq])
        out << "attack word " << c << " " << sq << ": " << std::hex << a.Attackers[c][sq] << " -> "
            << b.Attackers[c][sq] << std::dec << "\n";
  if (a.AttackStackIx != b.AttackStackIx)
    out << "attack stack " << a.AttackStackIx << " -> " << b.AttackStackIx << "\n";
  if (a.PlyIx != b.PlyIx) out << "ply " << a.PlyIx << " -> " << b.PlyIx << "\n";
  if (a.MoveIx != b.MoveIx) out << "move stack " << a.MoveIx << " -> " << b.MoveIx << "\n";
  if (a.Color != b.Color) out << "side to move\n";
  const tBoardState &r = a.Record, &q = b.Record;
  if (r.AttackStackIx != q.AttackStackIx || r.AttacksValid != q.AttacksValid)
    out << "record attack bookkeeping\n";
  if (r.InCheck != q.InCheck) out << "record InCheck\n";
  if (r.StartIx != q.StartIx || r.NrMoves != q.NrMoves) out << "record move list\n";
  if (r.CastleEp != q.CastleEp) out << "record CastleEp\n";
  if (r.Rule50 != q.Rule50) out << "record Rule50\n";
  if (r.Signature != q.Signature || r.PawnSignature != q.PawnSignature ||
      r.MatSignature != q.MatSignature)
    out << "record signatures\n";
  if (r.OpeningScore != q.OpeningScore || r.EndgameScore != q.EndgameScore)
    out << "record sums\n";
  return out.str();
}

static void ListErrors(std::ostringstream& out) {
  // Every listed slot must name a matching square whose gIndex points back, so no square can pass
  // for two slots; equal totals then rule out an unlisted piece.
  int on_board = 0, listed = 0;
  for (int s = -33; s < BOARD_CELLS - 33; s++) {
    const bool square = s >= 0 && s < 128 && IsOnBoard(s);
    if (!square && gBoard[s] != EDGE) out << "cell " << s << " off the board is not EDGE\n";
    if (square && IS_PIECE(gBoard[s])) on_board++;
  }
  for (int color = WHITE; color <= BLACK; color++)
    for (int type = P; type <= K; type++) {
      const int first = type * 16, end = type == K ? NR_SLOTS : first + 16;
      for (int slot = first; slot < end; slot++) {
        const int s = gSquare[slot][color];
        // Slots below the count must be filled and the rest of the block must hold -1, without
        // gaps.
        if (slot - first >= gNrPieces[type][color]) {
          if (s != -1) out << "slot " << slot << " above the count holds " << s << "\n";
          continue;
        }
        listed++;
        // The range tests come first so that a bad square number is never used to index gBoard.
        if (s < 0 || s >= 128 || !IsOnBoard(s) || (gBoard[s] & 7) != type ||
            ColorOf(gBoard[s]) != color || !IS_PIECE(gBoard[s]))
          out << "slot " << slot << " colour " << color << " names square " << s
              << " without its piece\n";
        else if (gIndex[s] != slot)
          out << "index of " << s << " is " << gIndex[s] << ", not " << slot << "\n";
      }
    }
  if (on_board != listed) out << on_board << " pieces on the board, " << listed << " listed\n";
}

static void CastlingErrors(std::ostringstream& out) {
  // Squares are 16 * rank + file: 4 is e1, 116 = 16 * 7 + 4 is e8. A right without its king or
  // rook is an error, the pieces without the right are not.
  static const struct { int Right, King, Rook, Color; } Need[4] = {
      {CASTLE_WHITE_SHORT, 4, 7, WHITE},
      {CASTLE_WHITE_LONG, 4, 0, WHITE},
      {CASTLE_BLACK_SHORT, 116, 119, BLACK},
      {CASTLE_BLACK_LONG, 116, 112, BLACK},
  };
  for (const auto& n : Need)
    if ((CURRENT.CastleEp & n.Right) &&
        (gBoard[n.King] != PieceCode[K][n.Color] || !IsRook(gBoard[n.Rook], n.Color)))
      out << "castling right " << std::hex << n.Right << std::dec << " without king and rook\n";
}

std::string IncrementalStateErrors() {
  std::ostringstream out;
  ListErrors(out);
  CastlingErrors(out);
  if (CURRENT.Signature != GetSignature(gPlyIx)) out << "Signature\n";
  if (CURRENT.PawnSignature != GetPawnSignature()) out << "PawnSignature\n";
  if (CURRENT.MatSignature != GetMatSignature()) out << "MatSignature\n";
  int opening, endgame;
  GetPieceSquareScores(opening, endgame);
  if (CURRENT.OpeningScore != opening || CURRENT.EndgameScore != endgame) out << "sums\n";
  // The stored flag and the InCheck function are tested separately, as either could be wrong
  // alone.
  if (CURRENT.InCheck != ReferenceInCheck(gColor)) out << "InCheck flag\n";
  if (InCheck(gColor) != ReferenceInCheck(gColor)) out << "InCheck()\n";
  if (CURRENT.AttacksValid)
    for (int s = 0; s < 128; s++)
      if (IsOnBoard(s) && IS_PIECE(gBoard[s])) {
        tAttacks white = 0, black = 0;
        AttackersCompute(s, white, black);
        if (gAttackers[WHITE][s] != white || gAttackers[BLACK][s] != black)
          out << "attack words of " << SquareText(s) << std::hex << ": " << gAttackers[WHITE][s]
              << "/" << gAttackers[BLACK][s] << " instead of " << white << "/" << black
              << std::dec << "\n";
      }
  std::string errors = out.str();
  // The position is added only when there is an error, so success stays an empty string.
  if (!errors.empty()) errors = CurrentFen() + "\n" + errors;
  return errors;
}
