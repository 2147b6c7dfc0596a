#pragma once
// The stages of the move picker, shared by its files; only NextMove calls them.
#include "movegen/move_gen.h"
#include "position/attack_mask.h"
#include "position/board_state.h"
#include "position/move.h"

// What a stage hands back to the picker's dispatch.
enum tStep {
  STEP_CANDIDATE,  // Move holds a candidate for the legality step
  STEP_AGAIN,      // a candidate was skipped or deferred: dispatch again
  STEP_EXHAUSTED,  // the ply has no further move
};

// Queen promotions, then the capture groups, en passant and the hand-over by mode.
tStep EnterPromotions(tMoveGen MoveGen, tMove& Move);
tStep PromotionStage(tMoveGen MoveGen, tMove& Move);
tStep EnterCaptureGroup(int Group, tMoveGen MoveGen, tMove& Move);
tStep CaptureStage(tMoveGen MoveGen, tMove& Move);
tStep EnPassantSecond(tMoveGen MoveGen, tMove& Move);

// Killers, quiet moves and the ply's list.
tStep KillerStage1(tMoveGen MoveGen, tMove& Move);
tStep KillerStage2(tMoveGen MoveGen, tMove& Move);
tStep QuietStage(tMoveGen MoveGen, tMove& Move);
tStep CloseList(tMoveGen MoveGen, tMove& Move);
tStep ListStage(tMoveGen MoveGen, tMove& Move);

// The list stage's step, inline for the picker's loop: the next entry of
// Cur's list, passing over the killers, which had their turn; false at its end.
inline bool NextListEntry(tBoardState& Cur, tMoveGen MoveGen, tMove& Move) {
  while (Cur.ListIx < Cur.NrMoves) {
    const tMove m = gMoveStack[Cur.StartIx + Cur.ListIx++];
    // The quiet checks come from another mode, so no killer was tried before them.
    if (MoveGen != GEN_CAPTURES_CHECKS && (m.All == Cur.Killer1.All || m.All == Cur.Killer2.All))
      continue;
    Move = m;
    return true;
  }
  return false;
}

// Check evasions.
tStep EnterEvasions(tAttacks Checkers, tMoveGen MoveGen, tMove& Move);
tStep EvasionCaptStage(tMoveGen MoveGen, tMove& Move);
tStep EvasionListStage(tMoveGen MoveGen, tMove& Move);
