/*
 * Turns squares, moves and the engine's position into the text used in FENs and coordinate moves.
 * A square number is 16 * rank + file, counted from 0, so 0x34 becomes "e4".
 */
#include "tests/position_text.h"

#include "position/board.h"
#include "position/board_state.h"

std::string SquareText(int s) {
  return std::string{(char)('a' + (s & 7)), (char)('1' + (s >> 4))};
}

std::string MoveText(tMove Move) {
  std::string text = SquareText(Move.From) + SquareText(Move.To);
  // The four promotion types are consecutive in the order q, r, b, n, so the difference picks the
  // letter.
  if (Move.Type >= MOVE_TYPE_PROM_Q && Move.Type <= MOVE_TYPE_PROM_N)
    text += "qrbn"[Move.Type - MOVE_TYPE_PROM_Q];
  return text;
}

static char LetterOf(int p) {
  static const char Letters[] = "PNBRQKpnbrqk";
  return Letters[PIECE_INDEX(p)];
}

std::string CurrentFen() {
  std::string fen;
  for (int rank = 7; rank >= 0; rank--) {
    int empty = 0;
    for (int file = 0; file < 8; file++) {
      const int p = gBoard[16 * rank + file];
      if (p == EMPTY) {
        empty++;
        continue;
      }
      if (empty) fen += (char)('0' + empty);
      empty = 0;
      fen += LetterOf(p);
    }
    if (empty) fen += (char)('0' + empty);
    if (rank) fen += '/';
  }
  fen += gColor == WHITE ? " w " : " b ";
  const int ce = CURRENT.CastleEp;
  std::string castling;
  if (ce & CASTLE_WHITE_SHORT) castling += 'K';
  if (ce & CASTLE_WHITE_LONG) castling += 'Q';
  if (ce & CASTLE_BLACK_SHORT) castling += 'k';
  if (ce & CASTLE_BLACK_LONG) castling += 'q';
  fen += castling.empty() ? "-" : castling;
  // Only the file is taken from CastleEp; the rank follows from the side to move, the sixth for
  // White and the third for Black.
  if (ce & EP_VALID)
    fen += " " + SquareText(16 * (gColor == WHITE ? 5 : 2) + (ce & EP_FILE));
  else
    fen += " -";
  fen += " " + std::to_string(CURRENT.Rule50) + " 1";
  return fen;
}
