#pragma once
#include "position/assertion.h"
#include "position/attack_mask.h"
#include "position/attack_table.h"
#include "position/basic_types.h"
#include "position/board.h"
#include "position/limits.h"
#include "position/move.h"

// The record of one ply. The picker fields belong to the move generation,
// the killers to the search.
struct tBoardState {
  int AttackStackIx;  // attack-stack top before this ply's update
  u8 AttacksValid;    // the attack words describe this ply
  u8 InCheck;         // the side to move is in check
  int MoveState;
  int PromDone;
  tAttacks CaptAttackers;
  int VictimIx;
  int ListIx;
  int StartIx;  // this ply's slice of the move stack
  int NrMoves;
  int CheckerSq;
  tMove CurrentMove;  // the move made from this ply; 0 after a null move
  int Captured;       // what CurrentMove took (not written for en passant)
  u8 CastleEp;
  int Rule50;
  u64 Signature;
  u64 PawnSignature;
  u32 MatSignature;
  int OpeningScore;
  int EndgameScore;
  tMove FirstMove;
  tMove Killer1;
  tMove Killer2;
};

extern tBoardState gBoardState[MAX_PLY];
extern int gPlyIx;   // current record
extern int gMoveIx;  // top of the shared move stack

#define CURRENT (gBoardState[gPlyIx])
#define NEXT (gBoardState[gPlyIx + 1])
#define PREVIOUS (gBoardState[gPlyIx - 1])

// Enters the next ply, after the move was made and gColor flipped.
inline void IncPly() {
  ASSERT((CURRENT.StartIx + CURRENT.NrMoves) == gMoveIx);
  gPlyIx++;
  ASSERT((gPlyIx >= 0) && (gPlyIx < MAX_PLY));
  CURRENT.StartIx = gMoveIx;
  CURRENT.NrMoves = 0;
}

// Leaves the current ply, dropping its moves and its attack-table changes.
inline void DecPly() {
  ASSERT((gPlyIx >= 0) && (gPlyIx < MAX_PLY));
  ASSERT(gPlyIx > 0);  // record 0 is never left
  // The record held across the unwind, not found again from gPlyIx.
  const int ply = gPlyIx;
  tBoardState& Cur = gBoardState[ply];
  gMoveIx = Cur.StartIx;
  if (Cur.AttacksValid) {
    AttackStackUnwind(Cur.AttackStackIx);
    Cur.AttacksValid = 0;
  }
  gPlyIx = ply - 1;
  ASSERT((CURRENT.StartIx + CURRENT.NrMoves) == gMoveIx);
}

// The attack words are brought up to date lazily, by replaying the move
// that led here, the first time a ply makes or generates a move.
inline void BringAttacksUpToDate() {
  if (!CURRENT.AttacksValid) DoAttackers(gPlyIx - 1, gColor ^ 1);
}

// The pawn that the side to move may take en passant (when CastleEp says so).
inline int EnPassantPawnSquare() {
  return (gColor == WHITE ? 4 * 16 : 3 * 16) + (CURRENT.CastleEp & EP_FILE);
}

// From-scratch recomputations for the assertions: the signature of the
// board with Ply's CastleEp and gColor to move, the pawn and material signatures.
u64 GetSignature(int Ply);
u64 GetPawnSignature();
u32 GetMatSignature();
