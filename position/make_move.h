#pragma once
#include "position/assertion.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/move.h"
#include "position/piece_primitives.h"

// Makes a pseudo-legal move of gColor: board, lists and the next record's
// signatures, sums, Rule50 and InCheck. Returns the child's CastleEp; the
// caller stores it, flips gColor and enters the ply once the move is legal.
int DoMove(tMove Move);

// Takes back a move made by DoMove, with gColor again the mover.
void UndoMove(tMove Move);

// The rare undos, out of line: inlined, their registers would cost every
// undo a longer prologue.
void UndoCastle(tMove Move, int us);
void UndoEnPassant(tMove Move, int us);
void UndoMoveProm(tMove Move);

// A quiet step back: no key, no sum; the stale index entry of To is never read.
inline void StepBack(int From, int To, int us) {
  const int slot = gIndex[To];
  gBoard[From] = gBoard[To];
  gBoard[To] = EMPTY;
  gSquare[slot][us] = From;
  gIndex[From] = slot;
}

// Puts the pieces back, for UndoMove and UndoNextMove. The common quiet
// steps and captures by plain branches first: the jump table's indirect
// jump is the harder one to predict.
inline void TakeBack(tMove Move) {
  const int us = gColor;
  if (Move.Type == MOVE_TYPE_SIMPLE) {
    StepBack(Move.From, Move.To, us);
    return;
  }
  if (Move.Type == MOVE_TYPE_CAPT) {
    CapturePieceAndMoveUndo(Move.From, Move.To, us ^ 1, CURRENT.Captured);
    return;
  }
  switch (Move.Type) {
    case MOVE_TYPE_SIMPLE_PAWN:
    case MOVE_TYPE_DOUBLE_PAWN:
      StepBack(Move.From, Move.To, us);
      break;
    case MOVE_TYPE_CASTLE:
      UndoCastle(Move, us);
      break;
    case MOVE_TYPE_EN_PASSANT:
      UndoEnPassant(Move, us);
      break;
    case MOVE_TYPE_PROM_Q:
    case MOVE_TYPE_PROM_R:
    case MOVE_TYPE_PROM_B:
    case MOVE_TYPE_PROM_N:
      UndoMoveProm(Move);
      break;
    default:
      ASSERT(false);
  }
}

// Takes back the move that entered the current ply. Inline: the search and
// perft take back every move they make.
inline void UndoNextMove() {
  DecPly();
  ASSERT((gPlyIx >= 0) && (gPlyIx < MAX_PLY));
  ASSERT(NEXT.Signature == GetSignature(gPlyIx + 1));
  gColor ^= 1;
  ASSERT(!NEXT.AttacksValid);  // DecPly has dropped them
  TakeBack(CURRENT.CurrentMove);
  ASSERT(CURRENT.Signature == GetSignature(gPlyIx));
}
