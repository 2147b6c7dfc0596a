// The last stages of the picker outside check: the killer moves, the quiet
// moves with the best five by history first, and the ply's list.
#include "movegen/next_move.h"
#include "movegen/picker_stages.h"
#include "movegen/pseudo_valid.h"
#include "movegen/quiet_moves.h"
#include "position/assertion.h"
#include "position/board_state.h"
#include "search/history.h"

static tStep TryKiller(tMove Killer, int State, tMoveGen MoveGen, tMove& Move) {
  Move = Killer;
  if (!IsPseudoValidMove(MoveGen, Move)) return STEP_AGAIN;
  ASSERT(Move.Type < MOVE_TYPE_CAPT);
  CURRENT.MoveState = State;
  return STEP_CANDIDATE;
}

tStep KillerStage1(tMoveGen MoveGen, tMove& Move) {
  if (TryKiller(CURRENT.Killer1, MOVE_STATE_KILLER_1, MoveGen, Move) == STEP_CANDIDATE)
    return STEP_CANDIDATE;
  return KillerStage2(MoveGen, Move);
}

tStep KillerStage2(tMoveGen MoveGen, tMove& Move) {
  if (TryKiller(CURRENT.Killer2, MOVE_STATE_KILLER_2, MoveGen, Move) == STEP_CANDIDATE)
    return STEP_CANDIDATE;
  return QuietStage(MoveGen, Move);
}

tStep QuietStage(tMoveGen MoveGen, tMove& Move) {
  const int first_quiet = gMoveIx;  // after the deferred losing captures
  GenerateQuietMoves();
  HistoryOrder(first_quiet, gMoveIx - first_quiet);
  return CloseList(MoveGen, Move);
}

tStep CloseList(tMoveGen MoveGen, tMove& Move) {
  CURRENT.NrMoves = gMoveIx - CURRENT.StartIx;
  if (CURRENT.NrMoves == 0) return STEP_EXHAUSTED;
  CURRENT.MoveState = MOVE_STATE_LIST;
  CURRENT.ListIx = 0;
  return ListStage(MoveGen, Move);
}

tStep ListStage(tMoveGen MoveGen, tMove& Move) {
  return NextListEntry(CURRENT, MoveGen, Move) ? STEP_CANDIDATE : STEP_EXHAUSTED;
}
