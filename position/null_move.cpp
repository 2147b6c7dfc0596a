/*
 * Passes the turn without moving a piece, and takes that back. DoNullMove derives the next record
 * from the current one, flips gColor and enters the ply; UndoNullMove leaves it and flips back.
 */
#include "position/null_move.h"

#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/keys.h"

void DoNullMove() {
  ASSERT(CURRENT.Signature == GetSignature(gPlyIx));
  ASSERT((gPlyIx >= 0) && (gPlyIx < MAX_PLY));
  ASSERT(!CURRENT.InCheck);
  ASSERT(InCheck(gColor) == CURRENT.InCheck);
  ASSERT(gPlyIx + 1 < MAX_PLY);
  NEXT.InCheck = CURRENT.InCheck;
  // Must precede the flip, as the update derives the last mover from gColor.
  BringAttacksUpToDate();
  // No piece moves: the child shares the parent's attack words and keeps
  // the castling rights, but the e.p. right is gone.
  NEXT.CastleEp = CURRENT.CastleEp & CASTLE_MASK;
  NEXT.Signature = CURRENT.Signature ^ gColorKey ^ gCastleEpKey[CURRENT.CastleEp ^ NEXT.CastleEp];
  // With the mark at the current top, DecPly's unwind leaves the parent's entries in place.
  NEXT.AttackStackIx = gAttackStackIx;
  NEXT.PawnSignature = CURRENT.PawnSignature;
  NEXT.AttacksValid = 1;
  NEXT.MatSignature = CURRENT.MatSignature;
  NEXT.OpeningScore = CURRENT.OpeningScore;
  NEXT.EndgameScore = CURRENT.EndgameScore;
  NEXT.Rule50 = 0;
  gColor ^= 1;
  CURRENT.CurrentMove.All = 0;
  ASSERT(NEXT.Signature == GetSignature(gPlyIx + 1));
  IncPly();
}

void UndoNullMove() {
  DecPly();
  // GetSignature depends on gColor, so the child is checked before the flip and the parent after
  // it.
  ASSERT(NEXT.Signature == GetSignature(gPlyIx + 1));
  gColor ^= 1;
  ASSERT((gPlyIx >= 0) && (gPlyIx < MAX_PLY));
  ASSERT(CURRENT.Signature == GetSignature(gPlyIx));
  NEXT.AttacksValid = 0;
  ASSERT(CURRENT.AttacksValid);
}
