#include "position/set_board.h"

#include <cstring>

#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/fen.h"
#include "position/geometry.h"
#include "position/piece_primitives.h"
#include "search/hash_table.h"
#include "search/history.h"
#include "search/pv_store.h"

// Rooks on a1 and a8 carry the long-castling code, on h1 and h8 the
// short-castling one; every other rook clears no right when it moves.
static int RookCode(int s, int color) {
  if (color == WHITE) return s == 0 ? WHITE_ROOK_LONG : s == 7 ? WHITE_ROOK_SHORT : WHITE_ROOK;
  return s == 112 ? BLACK_ROOK_LONG : s == 119 ? BLACK_ROOK_SHORT : BLACK_ROOK;
}

void SetPiece(int file, int rank, char Letter) {
  const int s = 16 * rank + file;
  int p;
  switch (Letter) {
    case ' ': return;
    case 'P': p = WHITE_PAWN; break;
    case 'N': p = WHITE_KNIGHT; break;
    case 'B': p = WHITE_BISHOP; break;
    case 'R': p = RookCode(s, WHITE); break;
    case 'Q': p = WHITE_QUEEN; break;
    case 'K': p = WHITE_KING; break;
    case 'p': p = BLACK_PAWN; break;
    case 'n': p = BLACK_KNIGHT; break;
    case 'b': p = BLACK_BISHOP; break;
    case 'r': p = RookCode(s, BLACK); break;
    case 'q': p = BLACK_QUEEN; break;
    case 'k': p = BLACK_KING; break;
    default: ASSERT(0); return;
  }
  const int color = ColorOf(p);
  AppendToList(s, p, color);
  AttackersArrive(s, p, color);
}

bool SetBoard(const char* Fen, const char** Reason) {
  tFenPosition fen;
  if (!ReadFen(Fen, fen, Reason)) return false;

  gPlyIx = 0;
  gMoveIx = 0;
  gAttackStackIx = 0;
  gHashAge = 0;
  memset(gBoardState, 0, sizeof gBoardState);
  InitGeometry();
  memset(gNrPieces, 0, sizeof gNrPieces);
  memset(gAttackers, 0, sizeof gAttackers);
  HistoryClear();
  for (auto& slot : gSquareX) slot[WHITE] = slot[BLACK] = -1;
  for (int& cell : gBoardX) cell = EDGE;
  for (int s = 0; s < 128; s++)
    if (IsOnBoard(s)) gBoard[s] = EMPTY;
  PvInit();

  // In FEN order, which is the order of the piece lists.
  for (int rank = 7; rank >= 0; rank--)
    for (int file = 0; file < 8; file++)
      if (fen.Letter[rank][file]) SetPiece(file, rank, fen.Letter[rank][file]);
  gColor = fen.Color;

  tBoardState& root = gBoardState[0];
  root.CastleEp = (u8)fen.CastleEp;
  root.Rule50 = fen.Rule50;
  root.Signature = GetSignature(0);
  root.PawnSignature = GetPawnSignature();
  root.MatSignature = GetMatSignature();
  GetPieceSquareScores(root.OpeningScore, root.EndgameScore);
  root.InCheck = (u8)InCheck(gColor);

  gIndexStackIx = 0;
  for (int& entry : gIndexStack) entry = INDEX_STACK_FILL;

  // The tables as built are ply 0's for good: the placement's log is dropped.
  root.AttacksValid = 1;
  gAttackStackIx = 0;
  gPlyIx = 0;
  return true;
}
