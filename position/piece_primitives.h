#pragma once
// Every change of the position goes through these. Those that change it
// also update the signatures and piece-square sums of the next ply's
// record, which the caller has pre-filled from the current one. Removals
// push the freed list slot, so undos in reverse order restore the lists
// slot by slot.
#include "eval/piece_square_tables.h"
#include "position/assertion.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/keys.h"

// Adds (or removes, being XOR and a signed sum) p on s to the next record.
// The pawn keys of other pieces are zero: callers that know p is no pawn
// leave them out.
template <bool MayBePawn = true>
inline void RecordPieceOnSquare(int s, int p, int sign) {
  const int i = PIECE_INDEX(p);
  const int q = SQ64(s);
  NEXT.Signature ^= gSignatureKey[i][q];
  if (MayBePawn) NEXT.PawnSignature ^= gPawnKey[i][q];
  ASSERT(MayBePawn || gPawnKey[i][q] == 0);
  NEXT.OpeningScore += sign * gPstOpening[i][q];
  NEXT.EndgameScore += sign * gPstEndgame[i][q];
}

inline void RemoveFromList(int s, int type, int color) {
  const int v = gIndex[s];
  ASSERT((gIndexStackIx >= 0) && (gIndexStackIx < (MAX_INDEX_STACK)));
  gIndexStack[gIndexStackIx++] = v;
  const int last = type * 16 + --gNrPieces[type][color];
  if (last != v) {
    const int q = gSquare[last][color];
    gSquare[v][color] = q;
    gIndex[q] = v;
  }
  gSquare[last][color] = -1;
}

inline void RestoreToList(int s, int type, int color) {
  ASSERT(gIndexStackIx > 0);
  const int rm_ix = gIndexStack[--gIndexStackIx];
  ASSERT((rm_ix >= 0) && (rm_ix < NR_SLOTS));
  const int end_ix = type * 16 + gNrPieces[type][color];
  const int moved = gSquare[rm_ix][color];
  gSquare[end_ix][color] = moved;
  ASSERT(gSquare[end_ix][color] >= -1);
  gSquare[rm_ix][color] = s;
  gIndex[moved] = end_ix;  // for -1 this is the unread entry of s = -1
  gIndex[s] = rm_ix;
  gNrPieces[type][color]++;
}

// The board cell and the end of its list; the next slot already holds -1.
inline void AppendToList(int s, int p, int color) {
  gBoard[s] = p;
  const int slot = (p & 7) * 16 + gNrPieces[p & 7][color];
  gSquare[slot][color] = s;
  gIndex[s] = slot;
  gNrPieces[p & 7][color]++;
}

inline void AddPiece(int s, int p, int color) {
  AppendToList(s, p, color);
  ASSERT(IS_PIECE(p));
  RecordPieceOnSquare(s, p, 1);
  NEXT.MatSignature += gMatKey[PIECE_INDEX(p)];
}

template <bool MayBePawn = true>
inline void MovePiece(int from, int to, int p) {
  const int slot = gIndex[from];
  gBoard[from] = EMPTY;
  gBoard[to] = p;
  gIndex[to] = slot;
  gSquare[slot][gColor] = to;
  ASSERT(IS_PIECE(p));
  RecordPieceOnSquare<MayBePawn>(from, p, -1);
  RecordPieceOnSquare<MayBePawn>(to, p, 1);
}

inline void CapturePieceAndMove(int from, int to, int c) {
  RemoveFromList(to, c & 7, gColor ^ 1);
  const int p = gBoard[from];
  gBoard[from] = EMPTY;
  ASSERT(IS_PIECE(gBoard[to]));
  gBoard[to] = p;
  const int slot = gIndex[from];
  gSquare[slot][gColor] = to;
  gIndex[to] = slot;
  ASSERT(IS_PIECE(p));
  ASSERT(IS_PIECE(c));
  RecordPieceOnSquare(from, p, -1);
  RecordPieceOnSquare(to, p, 1);
  RecordPieceOnSquare(to, c, -1);
  NEXT.MatSignature -= gMatKey[PIECE_INDEX(c)];
}

inline void CapturePiece(int s, int p, int color) {
  gBoard[s] = EMPTY;
  RemoveFromList(s, p & 7, color);
  ASSERT(IS_PIECE(p));
  RecordPieceOnSquare(s, p, -1);
  NEXT.MatSignature -= gMatKey[PIECE_INDEX(p)];
}

inline void CapturePieceAndMoveUndo(int from, int to, int color, int c) {
  gBoard[from] = gBoard[to];
  const int slot = gIndex[to];
  gSquare[slot][gColor] = from;
  gIndex[from] = slot;
  gBoard[to] = c;
  RestoreToList(to, c & 7, color);
}

inline void CapturePieceUndo(int s, int p, int color) {
  gBoard[s] = p;
  RestoreToList(s, p & 7, color);
}

inline void RemovePieceUndo(int s, int p, int color) {
  const int ix = (p & 7) * 16 + --gNrPieces[p & 7][color];
  [[maybe_unused]] const int ix2 = gIndex[s];
  ASSERT(ix2 == ix);
  gSquare[ix][color] = -1;
}

// Both piece-square sums over the piece lists, from scratch.
void GetPieceSquareScores(int& Opening, int& Endgame);
