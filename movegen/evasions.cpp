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
  const u8 castle_ep = CURRENT.CastleEp;
  if (!(castle_ep & 0x0F)) return;
  const bool white = gColor == WHITE;
  const int p = (white ? 64 : 48) + (castle_ep & EP_FILE);
  const int forward = white ? 16 : -16;
  if (KingSq != p - forward - 1 && KingSq != p - forward + 1) return;
  const int pawn = PieceCode[P][gColor];
  if (gBoard[p - 1] == pawn) PushMove(MakeMove(p - 1, p + forward, MOVE_TYPE_EN_PASSANT));
  if (gBoard[p + 1] == pawn) PushMove(MakeMove(p + 1, p + forward, MOVE_TYPE_EN_PASSANT));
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
  if ((checker >> 4) == 0 || (checker >> 4) == 7) {
    const int behind = gColor == WHITE ? -16 : 16;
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
    if (gBoard[from] == PieceCode[P][gColor] && ((checker >> 4) == 0 || (checker >> 4) == 7))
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
