#include "search/search.h"

#include "eval/evaluate.h"
#include "movegen/next_move.h"
#include "position/assertion.h"
#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "position/null_move.h"
#include "search/draw_rules.h"
#include "search/hash_table.h"
#include "search/history.h"
#include "search/input_poll.h"
#include "search/killers.h"
#include "search/pv_store.h"
#include "search/quiescence.h"
#include "search/score.h"
#include "search/search_globals.h"
#include "search/search_room.h"

namespace {

// Passing is only safe with enough material left that zugzwang is unlikely.
bool MayPass() {
  const int c = gColor;
  return gNrPieces[R][c] + gNrPieces[Q][c] > 0 || gNrPieces[N][c] + gNrPieces[B][c] >= 2;
}

// A pawn that has just reached its seventh rank is searched one ply more at the horizon.
bool PawnReachedSeventh(tMove Move) {
  const int mover = gColor ^ 1;
  return gBoard[Move.To] == PieceCode[P][mover] && RelativeRank(Move.To, mover) == 6;
}

}  // namespace

int Search(int Depth, int Alpha, int Beta, int* pPv) {
  if (Depth == 0) return QuiescenceSearch(0, Alpha, Beta, pPv);
  ASSERT(Depth >= 0);
  ASSERT(Alpha < Beta);
  const int dist = gPlyIx - gRootPlyIx;
  if (dist >= gSelDepth) gSelDepth = dist + 1;
  if (pPv) *pPv = 0;
  PrepareNextMove();

  if (IsInsufficientMaterial() || IsDrawByRule()) return 0;
  if (!HasRoomToSearch()) return Evaluate(Alpha, Beta);

  const int OldAlpha = Alpha;
  const bool pv_node = Beta - 1 > Alpha;
  const u64 nodes_at_entry = gNodes + gQNodes;

  // Mate-distance pruning: no line from here mates faster than one from above.
  if (Alpha < -SCORE_MATE + dist) Alpha = -SCORE_MATE + dist;
  if (Beta > SCORE_MATE - dist - 1) {
    Beta = SCORE_MATE - dist - 1;
    if (Beta <= Alpha) return Beta;
  } else if (Alpha >= Beta) {
    // Only the retry of internal deepening meets the floor like this.
    return Alpha;
  }

  ASSERT(InCheck(gColor) == (gBoardState[gPlyIx]).InCheck);
  const bool in_check = CURRENT.InCheck;
  const int NewDepth = Depth + (in_check ? 1 : 0);

  tMove hash_move;
  hash_move.All = 0;
  int lower, upper, lower_depth, upper_depth;
  if (HashRead(hash_move, lower, upper, lower_depth, upper_depth)) {
    if (!pv_node) {
      if (lower_depth >= NewDepth && lower > Alpha) Alpha = lower;
      if (upper_depth >= NewDepth && upper < Beta) Beta = upper;
      if (Alpha >= Beta) return Alpha;
    }
    if (hash_move.All != 0) SetFirstMove(hash_move);
  }

  ASSERT(InCheck(gColor) == (gBoardState[gPlyIx]).InCheck);
  if (NewDepth != 1 && !pv_node && gPlyIx > 0 && PREVIOUS.CurrentMove.All != 0 && !in_check &&
      MayPass()) {
    const int reduction = NewDepth > 6 ? 3 : 2;
    DoNullMove();
    const int child_depth = NewDepth - reduction - 1 > 0 ? NewDepth - reduction - 1 : 0;
    const int v = -Search(child_depth, -Beta, -Beta + 1, nullptr);
    UndoNullMove();
    ASSERT(Beta < SCORE_MATE);
    if (gStop) return Alpha;
    if (v >= Beta) {
      const int stored_depth = (NewDepth - reduction > 1 ? NewDepth - reduction : 1) + reduction;
      tMove none;
      none.All = 0;
      HashWrite(none, OldAlpha, Beta, v, gNodes + gQNodes - nodes_at_entry, stored_depth);
      return v;
    }
  }

  int own = 0;  // the variation of the child being searched
  int* const child_pv = pPv ? &own : nullptr;

  // Internal iterative deepening: a shallower search finds a move to try first.
  if (hash_move.All == 0 && pv_node && Depth > 3) {
    const int v = Search(Depth - 2, Alpha, Beta, &own);
    tMove candidate = gPv[own].Move;
    PvFree(own);
    own = 0;
    if (gStop) return Alpha;
    if (v <= Alpha) {
      Search(Depth - 2, -SCORE_INF, Alpha, &own);
      candidate = gPv[own].Move;
      PvFree(own);
      own = 0;
    }
    PrepareNextMove();
    if (candidate.All != 0) SetFirstMove(candidate);
  }

  tMove best;
  best.All = 0;
  int searched = 0;
  tMove move;
  for (;;) {
    if (gStop) return Alpha;
    if (!NextMove(GEN_ALL_MOVES, move)) break;
    searched++;
    gNodes++;
    int child_depth = NewDepth - 1;
    if (child_depth == 0 && PawnReachedSeventh(move)) child_depth = 1;

    int v;
    if (child_depth == 0) {
      v = -QuiescenceSearch(0, -Beta, -Alpha, child_pv);
    } else if (searched == 1) {
      v = -Search(child_depth, -Beta, -Alpha, child_pv);
    } else {
      // Late quiet moves that neither evade nor give check are first tried one ply shallower.
      bool refuted = false;
      if (child_depth > 1 && searched >= 5 && move.Type < MOVE_TYPE_CAPT && !in_check &&
          !CURRENT.InCheck) {
        v = -Search(child_depth - 1, -Alpha - 1, -Alpha, nullptr);
        refuted = v <= Alpha;
      }
      if (!refuted) {
        v = -Search(child_depth, -Alpha - 1, -Alpha, nullptr);
        if (Alpha < v && v < Beta) v = -Search(child_depth, -Beta, -Alpha, child_pv);
      }
    }
    UndoNextMove();

    if (v > Alpha && !gStop) {
      best = move;
      if (pPv) {
        PvFree(*pPv);
        *pPv = PvAdd(own, move);
        own = 0;
      }
      Alpha = v;
      if (v >= Beta) break;  // a cut-off is not counted for the poll
    } else {
      PvFree(own);
      own = 0;
    }
    if (++gPollCount > 9999) PollInput();
  }

  if (searched == 0) {
    // No legal move: mated or stalemated. Nothing is stored.
    ASSERT(InCheck(gColor) == (gBoardState[gPlyIx]).InCheck);
    ASSERT(Alpha >= OldAlpha);
    if (in_check) return Alpha > -SCORE_MATE + dist ? Alpha : -SCORE_MATE + dist;
    return Alpha > 0 ? Alpha : 0;
  }

  ASSERT(Alpha >= OldAlpha);
  HashWrite(best, OldAlpha, Beta, Alpha, gNodes + gQNodes - nodes_at_entry, NewDepth);
  if (Alpha > OldAlpha && best.All != 0 && best.Type < MOVE_TYPE_CAPT) {
    HistoryUpdate(best, NewDepth * NewDepth * NewDepth);
    KillerUpdate(best);
  }
  return Alpha;
}
