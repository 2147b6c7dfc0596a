/*
 * Plays out captures from the current position in a negamax recursion. Out of check the static
 * value is a floor for Alpha and may cut off at once; in check no such floor is taken. Each move
 * that NextMove makes is taken back by UndoNextMove before its value is judged.
 */
#include "search/quiescence.h"

#include "eval/evaluate.h"
#include "movegen/next_move.h"
#include "position/assertion.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "search/draw_rules.h"
#include "search/killers.h"
#include "search/pv_store.h"
#include "search/score.h"
#include "search/search_globals.h"
#include "search/search_room.h"

int QuiescenceSearch(int QDepth, int Alpha, int Beta, int* pPv) {
  const int dist = gPlyIx - gRootPlyIx;
  if (QDepth == 0 && dist >= gSelDepth) gSelDepth = dist + 1;
  if (pPv) *pPv = 0;
  PrepareNextMove();

  if (IsInsufficientMaterial() || IsDrawByRule()) return 0;
  if (!HasRoomToSearch()) return Evaluate(Alpha, Beta);

  const int OldAlpha = Alpha;
  if (Alpha < -SCORE_MATE + dist) Alpha = -SCORE_MATE + dist;
  // No mate is nearer than one given by the next move: at dist 3 the child is mated at 4, worth
  // 21000 - 4 = 20996, which caps Beta.
  if (Beta > SCORE_MATE - dist - 1) {
    Beta = SCORE_MATE - dist - 1;
    if (Beta <= Alpha) return Beta;
  }

  const bool in_check = CURRENT.InCheck;
  if (!in_check) {
    const int v = Evaluate(Alpha, Beta);
    if (v >= Beta) return v;
    if (v > Alpha) Alpha = v;
  }

  // Quiet checks only at the first level, so the tree below stays small.
  const tMoveGen mode = QDepth == 0 ? GEN_CAPTURES_CHECKS : GEN_CAPTURES;
  int own = 0;
  tMove best;
  best.All = 0;
  int searched = 0;
  tMove move;
  while (NextMove(mode, move)) {
    searched++;
    gQNodes++;
    const int v = -QuiescenceSearch(QDepth - 1, -Beta, -Alpha, pPv ? &own : nullptr);
    UndoNextMove();
    if (v > Alpha) {
      best = move;
      if (pPv) {
        // The list being replaced is freed first; own becomes part of the new one.
        PvFree(*pPv);
        *pPv = PvAdd(own, move);
        own = 0;
      }
      Alpha = v;
      if (v >= Beta) break;
    } else {
      PvFree(own);
      own = 0;
    }
  }
  if (in_check && searched == 0 && Alpha < -SCORE_MATE + dist) Alpha = -SCORE_MATE + dist;
  ASSERT(Alpha >= OldAlpha);
  if (Alpha > OldAlpha && best.All != 0 && best.Type < MOVE_TYPE_CAPT) KillerUpdate(best);
  return Alpha;
}
