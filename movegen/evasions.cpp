// The picker in check: captures of a single checker by our cheapest piece
// first, then the list of promotion captures, interpositions, king moves and
// the e.p. capture of a checking pawn; in double check the king moves alone.
#include "movegen/attack_dir.h"
#include "movegen/evasion_moves.h"
#include "movegen/move_push.h"
#include "movegen/next_move.h"
#include "movegen/picker_stages.h"
#include "position/assertion.h"
#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/directions.h"
#include "position/geometry.h"
#include "search/history.h"

static tStep FinishList(tMoveGen MoveGen, tMove& Move) {
  CURRENT.NrMoves = gMoveIx - CURRENT.StartIx;
  if (CURRENT.NrMoves == 0) return STEP_EXHAUSTED;
  CURRENT.MoveState = MOVE_STATE_EVASION_LIST;
  CURRENT.ListIx = 0;
  return EvasionListStage(MoveGen, Move);
}

// Our pawns beside the e.p. pawn that gives check take it.
static void PushEnPassantOfChecker(int KingSq) {
  if (!(CURRENT.CastleEp & 0x0F)) return;
  const int p = EnPassantPawnSquare();
  const int forward = PawnPushDir[gColor];
  if (KingSq != p - forward - 1 && KingSq != p - forward + 1) return;
  PushEnPassantCaptures();
}

// In mode GEN_CAPTURES the first killer, if listed, moves to the front.
static void KillerToFront(int First) {
  const tMove killer = CURRENT.Killer1;
  for (int k = First + 1; k < gMoveIx; k++)
    if (gMoveStack[k].All == killer.All) {
      for (; k > First; k--) gMoveStack[k] = gMoveStack[k - 1];
      gMoveStack[First] = killer;
      return;
    }
}

static tStep BuildSingleCheckList(tMoveGen MoveGen, tMove& Move) {
  ASSERT(CURRENT.AttacksValid);
  const int first = gMoveIx;
  const int king = gSquare[KING_SLOT][gColor];
  const int checker = CURRENT.CheckerSq;
  if (IsBackRank(checker)) {
    const int behind = -PawnPushDir[gColor];
    const int pawn = PieceCode[P][gColor];
    for (int side = -1; side <= 1; side += 2)
      if (gBoard[checker + behind + side] == pawn)
        PushPromotions(checker + behind + side, checker, MOVE_TYPE_PROM_Q);
  }
  const int step = gStep[checker - king];
  if (step) GenerateInterposing(king, step);
  // The king's capture of the checker came with the captures.
  GenerateEvasionK(checker);
  PushEnPassantOfChecker(king);
  HistoryOrder(first, gMoveIx - first);
  if (MoveGen == GEN_CAPTURES) KillerToFront(first);
  return FinishList(MoveGen, Move);
}

tStep EnterEvasions(tAttacks Checkers, tMoveGen MoveGen, tMove& Move) {
  const tAttacks rest = Checkers & (Checkers - 1);
  ASSERT((rest & (rest - 1)) == 0);  // at most two checkers
  const int king = gSquare[KING_SLOT][gColor];
  if (rest) {
    ASSERT(CURRENT.AttacksValid);
    GenerateEvasionK(-999);
    return FinishList(MoveGen, Move);
  }
  CURRENT.CheckerSq = AttackToSquare(Checkers, king);
  CURRENT.CaptAttackers = gAttackers[gColor][CURRENT.CheckerSq];
  if (!CURRENT.CaptAttackers) return BuildSingleCheckList(MoveGen, Move);
  CURRENT.MoveState = MOVE_STATE_EVASION_CAPT;
  return EvasionCaptStage(MoveGen, Move);
}

tStep EvasionCaptStage(tMoveGen MoveGen, tMove& Move) {
  const int checker = CURRENT.CheckerSq;
  while (CURRENT.CaptAttackers) {
    const tAttacks bit = CURRENT.CaptAttackers & (0u - CURRENT.CaptAttackers);
    CURRENT.CaptAttackers ^= bit;
    const int from = AttackToSquare(bit, checker);
    // A pawn's capture onto the last rank comes as four promotions in the list.
    if (gBoard[from] == PieceCode[P][gColor] && IsBackRank(checker))
      continue;
    Move = MakeMove(from, checker, MOVE_TYPE_CAPT);
    return STEP_CANDIDATE;
  }
  return BuildSingleCheckList(MoveGen, Move);
}

tStep EvasionListStage(tMoveGen, tMove& Move) {
  if (CURRENT.ListIx >= CURRENT.NrMoves) return STEP_EXHAUSTED;
  Move = gMoveStack[CURRENT.StartIx + CURRENT.ListIx++];
  return STEP_CANDIDATE;
}
