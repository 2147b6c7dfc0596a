#include "movegen/pseudo_valid.h"

#include "movegen/move_push.h"
#include "movegen/square_attacked.h"
#include "position/assertion.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/directions.h"
#include "position/geometry.h"

enum { G1 = 6, G8 = 118 };

// A piece other than a pawn can go from From to To: the right line or jump,
// and for a slider nothing in between.
static bool PieceReaches(int p, int From, int To) {
  const int type = p & 7;
  if (!(gOnLine[To - From] & OnLineMask[type])) return false;
  return type == N || type == K || IsPathClear(From, To);
}

static bool IsPawnCaptureStep(int From, int To) {
  const int d = To - From;
  return gColor == WHITE ? (d == 15 || d == 17) : (d == -15 || d == -17);
}

// Castling needs the right, the king at home, the squares between empty and
// the king's three squares safe; a right always stands for its rook (set-up
// drops rights its placement does not back).
static bool IsValidCastle(int From, int To) {
  const int home = gColor == WHITE ? 4 : 116;
  if (From != home || gBoard[From] != PieceCode[K][gColor]) return false;
  const bool white = gColor == WHITE;
  int right, between, last;
  if (To == home - 2) {
    right = white ? CASTLE_WHITE_LONG : CASTLE_BLACK_LONG;
    between = home - 3;
    last = home - 1;
  } else if (To == (white ? G1 : G8)) {
    right = white ? CASTLE_WHITE_SHORT : CASTLE_BLACK_SHORT;
    between = home + 1;
    last = home + 2;
  } else {
    return false;
  }
  if (!(CURRENT.CastleEp & right)) return false;
  for (int s = between; s <= last; s++)
    if (gBoard[s] != EMPTY) return false;
  // The king's square, the square it passes and its target.
  const int lo = To < From ? To : From;
  for (int s = lo; s <= lo + 2; s++)
    if (IsSquareAttacked(s)) return false;
  return true;
}

static bool FitsType(tMove Move) {
  const int From = Move.From;
  const int To = Move.To;
  const int c = gBoard[From];
  const int target = gBoard[To];
  const int forward = PawnPushDir[gColor];
  const int own_rank = RelativeRank(From, gColor);

  switch (Move.Type) {
    case MOVE_TYPE_SIMPLE:
      return target == EMPTY && !IS_PAWN(c) && PieceReaches(c, From, To);
    case MOVE_TYPE_SIMPLE_PAWN:
      return IS_PAWN(c) && target == EMPTY && To == From + forward && own_rank <= 5;
    case MOVE_TYPE_CASTLE:
      return IsValidCastle(From, To);
    case MOVE_TYPE_DOUBLE_PAWN:
      return IS_PAWN(c) && own_rank == 1 && To == From + 2 * forward &&
             gBoard[From + forward] == EMPTY && gBoard[To] == EMPTY;
    case MOVE_TYPE_CAPT:
      if (!IsEnemyPiece(target)) return false;
      if (IS_PAWN(c)) return IsPawnCaptureStep(From, To) && own_rank <= 5;
      return PieceReaches(c, From, To);
    case MOVE_TYPE_EN_PASSANT: {
      if (!IS_PAWN(c) || !(CURRENT.CastleEp & 0x0F)) return false;
      return To == EnPassantPawnSquare() + forward && IsPawnCaptureStep(From, To);
    }
    case MOVE_TYPE_PROM_Q:
    case MOVE_TYPE_PROM_R:
    case MOVE_TYPE_PROM_B:
    case MOVE_TYPE_PROM_N:
      if (!IS_PAWN(c) || own_rank != 6) return false;
      if (target == EMPTY) return To == From + forward;
      return IsEnemyPiece(target) && IsPawnCaptureStep(From, To);
  }
  return false;
}

bool IsPseudoValidMove(tMoveGen MoveGen, tMove Move) {
  ASSERT((gPlyIx >= 0) && (gPlyIx < MAX_PLY));
  ASSERT(Move.Type <= MOVE_TYPE_PROM_N);
  ASSERT(((Move.From | Move.To) & 0x88) == 0);
  if (MoveGen == GEN_CAPTURES && Move.Type != MOVE_TYPE_CAPT && Move.Type != MOVE_TYPE_EN_PASSANT &&
      Move.Type != MOVE_TYPE_PROM_Q)
    return false;
  const bool valid = IsOwnPiece(gBoard[Move.From]) && FitsType(Move);
  // The picker registers no first move and tries no killers in this mode.
  ASSERT(!(valid && MoveGen == GEN_CAPTURES_CHECKS));
  return valid;
}
