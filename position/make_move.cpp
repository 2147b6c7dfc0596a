#include "position/make_move.h"

#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/directions.h"
#include "position/geometry.h"
#include "position/keys.h"
#include "position/piece_primitives.h"

// The child starts from the parent's keys and sums, with the side-to-move
// key toggled and the CastleEp key replaced by one lookup (the keys are linear).
static inline void PrefillChild(int Old, int New) {
  NEXT.Signature = CURRENT.Signature ^ gColorKey ^ gCastleEpKey[Old ^ New];
  NEXT.PawnSignature = CURRENT.PawnSignature;
  NEXT.MatSignature = CURRENT.MatSignature;
  NEXT.OpeningScore = CURRENT.OpeningScore;
  NEXT.EndgameScore = CURRENT.EndgameScore;
}

// The makers of single move types, called only by DoMove.
static inline int DoMoveSimple(const tMove Move) {
  const int p = gBoard[Move.From];
  ASSERT(!IS_PAWN(p));
  const int New = CURRENT.CastleEp & CASTLE_MASK & p;
  PrefillChild(CURRENT.CastleEp, New);
  MovePiece<false>(Move.From, Move.To, p);
  NEXT.Rule50 = CURRENT.Rule50 + 1;
  return New;
}

static inline int DoMoveSimplePawn(const tMove Move) {
  const int p = gBoard[Move.From];
  ASSERT(IS_PAWN(p));
  const int New = CURRENT.CastleEp & CASTLE_MASK;
  PrefillChild(CURRENT.CastleEp, New);
  MovePiece(Move.From, Move.To, p);
  NEXT.Rule50 = 0;
  return New;
}

static inline int DoMoveCapt(const tMove Move) {
  const int c = gBoard[Move.To];
  ASSERT(!IS_EMPTY(c));
  const int New = CURRENT.CastleEp & CASTLE_MASK & c & gBoard[Move.From];
  PrefillChild(CURRENT.CastleEp, New);
  CapturePieceAndMove(Move.From, Move.To, c);
  CURRENT.Captured = c;
  NEXT.Rule50 = 0;
  return New;
}

// Only the four promotion types; their order gives the new piece's type.
static inline int PromotedType(int Type) {
  switch (Type) {
    case MOVE_TYPE_PROM_Q: return Q;
    case MOVE_TYPE_PROM_R: return R;
    case MOVE_TYPE_PROM_B: return B;
    case MOVE_TYPE_PROM_N: return N;
  }
  ASSERT(false);
  return Q;
}

static inline int DoMoveProm(const tMove Move) {
  const int us = gColor;
  const int T = PromotedType(Move.Type);
  const int c = gBoard[Move.To];
  int New = CURRENT.CastleEp & CASTLE_MASK;
  if (c != EMPTY) New &= c;
  PrefillChild(CURRENT.CastleEp, New);
  if (c != EMPTY) CapturePiece(Move.To, c, us ^ 1);
  MovePiece(Move.From, Move.To, PieceCode[P][us]);
  CapturePiece(Move.To, PieceCode[P][us], us);
  AddPiece(Move.To, PieceCode[T][us], us);
  CURRENT.Captured = c;
  NEXT.Rule50 = 0;
  return New;
}

static inline int DoMoveCastle(const tMove Move) {
  const int us = gColor;
  const int New = CURRENT.CastleEp & (us == WHITE ? 0xA0 : 0x50);
  PrefillChild(CURRENT.CastleEp, New);
  MovePiece<false>(Move.From, Move.To, gBoard[Move.From]);
  const int k = CastleRookIndex(us, Move.From, Move.To);
  MovePiece<false>(CastleRook[k][0], CastleRook[k][1], gBoard[CastleRook[k][0]]);
  NEXT.Rule50 = CURRENT.Rule50 + 1;
  return New;
}

// The e.p. bits are set only when an enemy pawn stands beside the target.
static inline int DoMoveDoublePawn(const tMove Move) {
  const int us = gColor;
  int New = CURRENT.CastleEp & CASTLE_MASK;
  if ((gBoard[Move.To - 1] | gBoard[Move.To + 1]) & (MASK_ONLINE_P >> us))
    New |= EP_VALID | (Move.From & 7);
  PrefillChild(CURRENT.CastleEp, New);
  MovePiece(Move.From, Move.To, PieceCode[P][us]);
  NEXT.Rule50 = 0;
  return New;
}

static inline int DoMoveEnPassant(const tMove Move) {
  const int us = gColor;
  const int New = CURRENT.CastleEp & CASTLE_MASK;
  PrefillChild(CURRENT.CastleEp, New);
  MovePiece(Move.From, Move.To, PieceCode[P][us]);
  CapturePiece(EnPassantVictimSquare(Move), PieceCode[P][us ^ 1], us ^ 1);
  NEXT.Rule50 = 0;
  return New;
}

// Whether the piece that went From -> To now attacks the enemy king, directly
// or by uncovering a line through From. Only for moves that place one piece
// and empty one square: castling, e.p. and promotions take the full test. A
// king's direct attack is the step next to the other king.
static inline bool GivesCheck(tMove Move, int p) {
  const int us = gColor;
  const int K = gSquare[KING_SLOT][us ^ 1];
  bool check;
  if ((p & 7) == P) {
    check = Move.To + PawnCaptDir[us][0] == K || Move.To + PawnCaptDir[us][1] == K;
  } else {
    // Our kind bits for the line or jump from To to K.
    const int kinds = (gOnLine[K - Move.To] >> (us ^ 1)) & p & (MASK_WHITE | MASK_BLACK);
    check = kinds != 0 && ((p & 7) == N || LineEnd(Move.To, gStep[K - Move.To]) == K);
  }
  if (!check) {
    const int diff = Move.From - K;
    if (gOnLine[diff] & (MASK_ONLINE_R | MASK_ONLINE_B)) {
      const int s = LineEnd(K, gStep[diff]);
      const int c = gBoard[s];
      check = c != EDGE && (c & ((gOnLine[s - K] & 0xFFFF) >> (us ^ 1))) != 0;
    }
  }
  ASSERT(check == (InCheck(us ^ 1) != 0));
  return check;
}

// Castling, e.p. and promotions, which take the full check test.
static inline int DoMoveRare(const tMove Move) {
  switch (Move.Type) {
    case MOVE_TYPE_CASTLE: return DoMoveCastle(Move);
    case MOVE_TYPE_EN_PASSANT: return DoMoveEnPassant(Move);
    case MOVE_TYPE_PROM_Q:
    case MOVE_TYPE_PROM_R:
    case MOVE_TYPE_PROM_B:
    case MOVE_TYPE_PROM_N: return DoMoveProm(Move);
  }
  ASSERT(false);
  return 0;
}

int DoMove(const tMove Move) {
  ASSERT((gPlyIx >= 0) && (gPlyIx + 1 < MAX_PLY));
  CURRENT.CurrentMove = Move;
  // The update replays the move that led here, so it must see this ply's board.
  BringAttacksUpToDate();
  // The common types by plain branches first, as in TakeBack; each branch
  // knows which check test its type takes.
  int New;
  if (Move.Type == MOVE_TYPE_SIMPLE) {
    New = DoMoveSimple(Move);
  } else if (Move.Type == MOVE_TYPE_CAPT) {
    New = DoMoveCapt(Move);
  } else if (Move.Type == MOVE_TYPE_SIMPLE_PAWN) {
    New = DoMoveSimplePawn(Move);
  } else if (Move.Type == MOVE_TYPE_DOUBLE_PAWN) {
    New = DoMoveDoublePawn(Move);
  } else {
    New = DoMoveRare(Move);
    NEXT.InCheck = (u8)InCheck(gColor ^ 1);
    return New;
  }
  NEXT.InCheck = (u8)GivesCheck(Move, gBoard[Move.To]);
  return New;
}

void UndoMoveProm(tMove Move) {
  const int us = gColor;
  const int T = PromotedType(Move.Type);
  StepBack(Move.From, Move.To, us);
  RemovePieceUndo(Move.From, PieceCode[T][us], us);
  CapturePieceUndo(Move.From, PieceCode[P][us], us);
  if (CURRENT.Captured != 0) CapturePieceUndo(Move.To, CURRENT.Captured, us ^ 1);
}

void UndoCastle(tMove Move, int us) {
  StepBack(Move.From, Move.To, us);
  const int k = CastleRookIndex(us, Move.From, Move.To);
  StepBack(CastleRook[k][0], CastleRook[k][1], us);
}

void UndoEnPassant(tMove Move, int us) {
  StepBack(Move.From, Move.To, us);
  CapturePieceUndo(EnPassantVictimSquare(Move), PieceCode[P][us ^ 1], us ^ 1);
}

void UndoMove(tMove Move) {
  TakeBack(Move);
  if (NEXT.AttacksValid) {
    AttackStackUnwind(NEXT.AttackStackIx);
    NEXT.AttacksValid = 0;
  }
}
