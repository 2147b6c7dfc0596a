#include "movegen/next_move.h"

#include "movegen/picker_stages.h"
#include "movegen/pseudo_valid.h"
#include "position/assertion.h"
#include "position/attack_mask.h"
#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/geometry.h"
#include "position/make_move.h"

void SetFirstMove(tMove& Move) {
  ASSERT(CURRENT.MoveState == MOVE_STATE_PREPARE);
  CURRENT.FirstMove = Move;
  CURRENT.MoveState = MOVE_STATE_FIRST_MOVE;
}

// The test of MoveLeavesKingInCheck. NoCheckLeft says that the move was made
// without check, or takes or blocks the only checker: then only a line
// through the vacated origin can have opened onto the king. TableValid says
// that the attack words still hold the position before the move.
static inline bool LeavesKingInCheck(tMove Move, int color, bool NoCheckLeft, bool TableValid) {
  const int k = gSquare[KING_SLOT][color];
  if (!NoCheckLeft || Move.Type == MOVE_TYPE_EN_PASSANT || Move.To == k) return InCheck(color);
  // Otherwise only a line through the vacated origin can have opened, and
  // only for an enemy slider that saw the origin: most need no walk.
  const int diff = Move.From - k;
  const tAttacks sliders = ATTACK_MASK_B | ATTACK_MASK_R | ATTACK_MASK_Q;
  bool attacked = false;
  if ((gOnLine[diff] & (MASK_ONLINE_R | MASK_ONLINE_B)) &&
      (!TableValid || (gAttackers[color ^ 1][Move.From & 0x7F] & sliders))) {
    const int s = LineEnd(k, gStep[diff]);
    const int c = gBoard[s];
    attacked = c != EDGE && (c & ((gOnLine[s - k] & 0xFFFF) >> color)) != 0;
  }
  ASSERT(attacked == (InCheck(color) != 0));
  return attacked;
}

bool MoveLeavesKingInCheck(tMove Move, int color) {
  return LeavesKingInCheck(Move, color, !CURRENT.InCheck, false);
}

// Makes the candidate and keeps it when the own king is safe. Cur is the
// current record; the picker passes it, since every store through an int
// could move gPlyIx for all the compiler knows. Forced inline into both of
// the picker's loops: a call per candidate costs more than the second copy.
[[gnu::always_inline]] static inline bool TryCandidate(tBoardState& Cur, tMove& Move) {
  ASSERT(&Cur == &CURRENT);
  ASSERT(InCheck(gColor) == Cur.InCheck);
  // Only the first-move stage hands out FirstMove, and it does so in MOVE_STATE_PREPARE.
  if (Cur.MoveState != MOVE_STATE_PREPARE && Move.All == Cur.FirstMove.All) return false;
  const int castle_ep = DoMove(Move);
  const int us = gColor;
  // Besides king moves, the evasion stages hand out only moves that take or
  // block a single checker; en passant is tested in full anyway.
  const bool no_check_left = !Cur.InCheck || Cur.MoveState == MOVE_STATE_EVASION_CAPT ||
                             Cur.MoveState == MOVE_STATE_EVASION_LIST;
  // DoMove has brought this ply's attack words up to date and leaves them.
  ASSERT(Cur.AttacksValid);
  if (LeavesKingInCheck(Move, us, no_check_left, true)) {
    UndoMove(Move);
    return false;
  }
  (&Cur)[1].CastleEp = (u8)castle_ep;
  Cur.NrMoves = gMoveIx - Cur.StartIx;
  gColor = us ^ 1;
  ASSERT(NEXT.Signature == GetSignature(gPlyIx + 1));
  IncPly();
  return true;
}

// Evasions when in check, else promotions and captures.
static tStep Decide(tMoveGen MoveGen, tMove& Move) {
  ASSERT(CURRENT.AttacksValid);
  const tAttacks checkers = gAttackers[gColor ^ 1][gSquare[KING_SLOT][gColor]];
  if (checkers) return EnterEvasions(checkers, MoveGen, Move);
  return EnterPromotions(MoveGen, Move);
}

static tStep FirstMoveStage(tMoveGen MoveGen, tMove& Move) {
  CURRENT.MoveState = MOVE_STATE_PREPARE;
  if (IsPseudoValidMove(MoveGen, CURRENT.FirstMove)) {
    Move = CURRENT.FirstMove;
    return STEP_CANDIDATE;
  }
  BringAttacksUpToDate();
  return Decide(MoveGen, Move);
}

static tStep RunStage(const tBoardState& Cur, tMoveGen MoveGen, tMove& Move) {
  switch (Cur.MoveState) {
    case MOVE_STATE_CAPT_Q:
    case MOVE_STATE_CAPT_R:
    case MOVE_STATE_CAPT_NB:
    case MOVE_STATE_CAPT_P:
      return CaptureStage(MoveGen, Move);
    case MOVE_STATE_EVASION_CAPT:
      return EvasionCaptStage(MoveGen, Move);
    case MOVE_STATE_LIST:
      return ListStage(MoveGen, Move);
    case MOVE_STATE_PREPARE:
      return Decide(MoveGen, Move);
    case MOVE_STATE_KILLER_2:
      return QuietStage(MoveGen, Move);
    case MOVE_STATE_KILLER_1:
      return KillerStage2(MoveGen, Move);
    case MOVE_STATE_PROMOTION:
      return PromotionStage(MoveGen, Move);
    case MOVE_STATE_EN_PASSANT_1:
      ASSERT(CURRENT.CastleEp & 0x0F);
      return EnPassantSecond(MoveGen, Move);
    case MOVE_STATE_EN_PASSANT_2:
      ASSERT(CURRENT.AttacksValid);
      return EnterCaptureGroup(MOVE_STATE_CAPT_P, MoveGen, Move);
    case MOVE_STATE_FIRST_MOVE:
      return FirstMoveStage(MoveGen, Move);
    case MOVE_STATE_EVASION_LIST:
      return EvasionListStage(MoveGen, Move);
  }
  ASSERT((Cur.MoveState >= 0) && (Cur.MoveState <= MOVE_STATE_EVASION_LIST));
  return STEP_EXHAUSTED;
}

// The picker's loop through the stages.
static bool NextStagedMove(tBoardState& Cur, tMoveGen MoveGen, tMove& Move) {
  for (;;) {
    const tStep step = RunStage(Cur, MoveGen, Move);
    if (step == STEP_EXHAUSTED) return false;
    if (step == STEP_CANDIDATE && TryCandidate(Cur, Move)) return true;
  }
}

bool NextMove(tMoveGen MoveGen, tMove& Move) {
  ASSERT((gPlyIx >= 0) && (gPlyIx < MAX_PLY));
  ASSERT(CURRENT.Signature == GetSignature(gPlyIx));
  tBoardState& cur = CURRENT;
  Move.All = 0;
  // With a first move registered, DoMove brings the tables up to date when it makes it.
  // The flag read through cur spares BringAttacksUpToDate finding the record again.
  if (cur.MoveState != MOVE_STATE_FIRST_MOVE && !cur.AttacksValid) BringAttacksUpToDate();
  // Most candidates come from the list: a lean loop without the stage dispatch.
  if (cur.MoveState == MOVE_STATE_LIST) {
    while (NextListEntry(cur, MoveGen, Move))
      if (TryCandidate(cur, Move)) return true;
    return false;
  }
  return NextStagedMove(cur, MoveGen, Move);
}
