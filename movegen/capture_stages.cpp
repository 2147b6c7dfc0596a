// Captures by victim group (queens, rooks, minor pieces, then pawns), cheapest
// attacker first, with the en-passant captures before the pawn group; then
// the hand-over to the later stages by mode.
#include "movegen/attack_dir.h"
#include "movegen/next_move.h"
#include "movegen/picker_stages.h"
#include "movegen/quiet_checks.h"
#include "movegen/swap_off.h"
#include "position/assertion.h"
#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/directions.h"

// First victim slot of each group, indexed by its MOVE_STATE_CAPT_ value.
static constexpr int GroupFirstSlot[4] = {Q * 16, R * 16, N * 16, P * 16};

// Square of the victim in Slot of the group, moving the minor group from the
// end of the knight list on to the bishops; -1 at the end of the group.
static int VictimSquare(int Group, int& Slot, int Them) {
  int s = gSquare[Slot][Them];
  if (s < 0 && Group == MOVE_STATE_CAPT_NB && Slot < B * 16) {
    Slot = B * 16;
    s = gSquare[Slot][Them];
  }
  return s;
}

static tStep HandOver(tMoveGen MoveGen, tMove& Move) {
  switch (MoveGen) {
    case GEN_CAPTURES:
      return STEP_EXHAUSTED;
    case GEN_CAPTURES_CHECKS:
      GenerateNonCaptureCheckMoves();
      return CloseList(MoveGen, Move);
    case GEN_ALL_MOVES:
      return KillerStage1(MoveGen, Move);
  }
  ASSERT(false);
  return STEP_EXHAUSTED;
}

static tStep EnterEnPassant(tMoveGen MoveGen, tMove& Move);

// What follows a group without captures left: the next group, en passant
// after the minor pieces, the later stages after the pawns.
static tStep EnterGroupAfter(int Group, tMoveGen MoveGen, tMove& Move) {
  switch (Group) {
    case MOVE_STATE_CAPT_Q:
      return EnterCaptureGroup(MOVE_STATE_CAPT_R, MoveGen, Move);
    case MOVE_STATE_CAPT_R:
      return EnterCaptureGroup(MOVE_STATE_CAPT_NB, MoveGen, Move);
    case MOVE_STATE_CAPT_NB:
      return EnterEnPassant(MoveGen, Move);
  }
  return HandOver(MoveGen, Move);
}

// The groups without attackers are passed over in a loop rather than by
// the calls of EnterGroupAfter, which cost a call and a return each.
tStep EnterCaptureGroup(int Group, tMoveGen MoveGen, tMove& Move) {
  tBoardState& cur = CURRENT;
  const int us = gColor;
  const int them = us ^ 1;
  for (;;) {
    tAttacks attackers = 0;
    if (Group != MOVE_STATE_CAPT_Q || gNrPieces[Q][them]) {
      int slot = GroupFirstSlot[Group];
      for (int v; (v = VictimSquare(Group, slot, them)) >= 0; slot++) attackers |= gAttackers[us][v];
    }
    cur.VictimIx = GroupFirstSlot[Group];
    cur.CaptAttackers = attackers;
    if (attackers) {
      cur.MoveState = Group;
      return CaptureStage(MoveGen, Move);
    }
    if (Group >= MOVE_STATE_CAPT_NB) return EnterGroupAfter(Group, MoveGen, Move);
    Group++;
  }
}

tStep CaptureStage(tMoveGen MoveGen, tMove& Move) {
  tBoardState& cur = CURRENT;
  ASSERT(cur.AttacksValid);
  const int group = cur.MoveState;
  const int us = gColor;
  const int them = us ^ 1;
  for (;;) {
    const tAttacks bit = cur.CaptAttackers & (0u - cur.CaptAttackers);
    [[maybe_unused]] const bool fresh = cur.VictimIx == GroupFirstSlot[group];
    int slot = cur.VictimIx;
    for (int v; (v = VictimSquare(group, slot, them)) >= 0; slot++) {
      if (!(gAttackers[us][v] & bit)) continue;
      cur.VictimIx = slot + 1;
      const int from = AttackToSquare(bit, v);
      const int attacker = gBoard[from];
      // A pawn's capture onto the last rank belongs to the promotion stage.
      if (attacker == PieceCode[P][us] && IsBackRank(v)) return STEP_AGAIN;
      Move = MakeMove(from, v, MOVE_TYPE_CAPT);
      const int a = attacker & 7;
      const int victim = gBoard[v] & 7;
      const tAttacks theirs = gAttackers[them][v];
      if (PieceValue[a] > PieceValue[victim] && theirs &&
          IsLosingCapture(a, victim, gAttackers[us][v], theirs)) {
        ASSERT(!cur.InCheck);
        if (MoveGen == GEN_ALL_MOVES) PushMove(Move);
        return STEP_AGAIN;
      }
      return STEP_CANDIDATE;
    }
    // The union of the group's words holds the bit, so a fresh walk finds a victim.
    ASSERT(!fresh);
    cur.CaptAttackers ^= bit;
    if (!cur.CaptAttackers) return EnterGroupAfter(group, MoveGen, Move);
    cur.VictimIx = GroupFirstSlot[group];
  }
}

static tStep EnPassantFrom(int From, int State, tMove& Move) {
  Move = MakeMove(From, EnPassantPawnSquare() + PawnPushDir[gColor], MOVE_TYPE_EN_PASSANT);
  CURRENT.MoveState = State;
  return STEP_CANDIDATE;
}

static tStep EnterEnPassant(tMoveGen MoveGen, tMove& Move) {
  if (!(CURRENT.CastleEp & 0x0F)) return EnterCaptureGroup(MOVE_STATE_CAPT_P, MoveGen, Move);
  const int from = EnPassantPawnSquare() - 1;
  if (gBoard[from] == PieceCode[P][gColor])
    return EnPassantFrom(from, MOVE_STATE_EN_PASSANT_1, Move);
  return EnPassantSecond(MoveGen, Move);
}

tStep EnPassantSecond(tMoveGen MoveGen, tMove& Move) {
  const int from = EnPassantPawnSquare() + 1;
  if (gBoard[from] == PieceCode[P][gColor])
    return EnPassantFrom(from, MOVE_STATE_EN_PASSANT_2, Move);
  ASSERT(CURRENT.AttacksValid);
  return EnterCaptureGroup(MOVE_STATE_CAPT_P, MoveGen, Move);
}
