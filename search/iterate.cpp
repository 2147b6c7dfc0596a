/*
 * Deepens the search of the root step by step. Iterate resets the global state of one search,
 * gathers the legal root moves in a local array and hands that same array to SearchRoot for depth
 * 1, 2 and on. SearchRoot moves each new best move to the front, so a pass begins with the best
 * move of the pass before. Once gStop is set a pass returns early, and its value is kept only at
 * depth 1.
 */
#include "search/iterate.h"

#include <cstring>

#include "movegen/move_gen.h"
#include "movegen/next_move.h"
#include "position/assertion.h"
#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "position/try_move.h"
#include "search/clock.h"
#include "search/hash_table.h"
#include "search/input_poll.h"
#include "search/limits.h"
#include "search/pv_print.h"
#include "search/pv_store.h"
#include "search/score.h"
#include "search/search.h"
#include "search/search_globals.h"
#include "search/search_room.h"
#include "uci/move_text.h"
#include "uci/print.h"

int SearchRoot(int Depth, int Alpha, int Beta, tMove* pBestMove, tMove* Moves, int NrMoves) {
  ASSERT(Alpha < (Beta - 1));
  ASSERT(pBestMove);
  const int OldAlpha = Alpha;
  gSelDepth = 0;
  tMove best;
  best.All = 0;
  const u64 nodes_at_start = gNodes + gQNodes;

  if (NrMoves == 0) {
    // Called from Iterate both ply indices are equal, so a mated root scores -21000 and ends the
    // deepening after one pass; a stalemate's 0 lets it run on to the other stop rules.
    const int v = InCheck(gColor) ? -SCORE_MATE + (gPlyIx - gRootPlyIx) : 0;
    return Alpha > v ? Alpha : v;
  }

  for (int i = 0; i < NrMoves; i++) {
    if (gStop) return Alpha;
    const tMove move = Moves[i];
    if (GetTime() - gStartTime > 1000)
      Print("info currmove %s currmovenumber %d\n", UciMoveString(move), i + 1);
    const bool Valid = TryMove(move);
    ASSERT(Valid);
    if (!Valid) continue;
    gNodes++;

    int pv = 0;
    int v;
    if (i == 0) {
      v = -Search(Depth - 1, -Beta, -Alpha, &pv);
    } else {
      // The null window asks only whether the move beats Alpha: with Alpha 30 the child gets (-31,
      // -30). A value strictly inside the real window is just a bound, so the move is searched
      // again, its first variation freed before pv is overwritten.
      v = -Search(Depth - 1, -Alpha - 1, -Alpha, &pv);
      if (Alpha < v && v < Beta) {
        PvFree(pv);
        v = -Search(Depth - 1, -Beta, -Alpha, &pv);
      }
    }
    UndoNextMove();

    if (v > Alpha && !gStop) {
      // The earlier best moves keep their order behind the new one.
      best = move;
      // Slot i is overwritten, which loses nothing because move holds its copy: A B C D with i = 2
      // becomes C A B D.
      memmove(Moves + 1, Moves, (size_t)i * sizeof(tMove));
      Moves[0] = move;
      *pBestMove = move;
      pv = PvAdd(pv, move);
      PvPrint(pv, Depth, v);
      PvFree(pv);
      if (v >= Beta) {
        HashWrite(best, OldAlpha, Beta, v, gNodes + gQNodes - nodes_at_start, Depth);
        return v;
      }
      Alpha = v;
    } else {
      PvFree(pv);
    }
    PvAssertAllFree();
  }
  // The last move's search may have been cut short: then the pass is not complete.
  if (gStop) return Alpha;
  HashWrite(best, OldAlpha, Beta, Alpha, gNodes + gQNodes - nodes_at_start, Depth);
  return Alpha;
}

int Iterate(int Depth, int* pScore, tMove* pBestMove) {
  ASSERT(pBestMove);
  gStartTime = GetTime();
  gRootPlyIx = gPlyIx;
  gStop = 0;
  gNodes = 0;
  gQNodes = 0;
  gHashFullAge = 0;
  gHashFullCount = 0;
  ResetPoll();

  // Sized like every ply's slice of the move stack, so any position the
  // set-up accepts fits; a root without room to search has no moves.
  tMove moves[MAX_PLY_MOVES];
  int NrMoves = 0;
  PrepareNextMove();
  if (HasRoomToSearch()) {
    tMove move;
    while (NextMove(GEN_ALL_MOVES, move)) {
      UndoNextMove();
      ASSERT(NrMoves < MAX_PLY_MOVES);
      if (NrMoves < MAX_PLY_MOVES) moves[NrMoves++] = move;
    }
  }
  PrepareNextMove();

  int d = 1;
  int v;
  int score = 0;  // the value of the last complete pass; the first pass always completes
  for (;;) {
    v = SearchRoot(d, -SCORE_INF, SCORE_INF, pBestMove, moves, NrMoves);
    if (d == 1 || !gStop) score = v;
    if (IsMateScore(v)) break;
    if (Depth > 0) {
      if (d >= Depth) {
        ASSERT(d == Depth);
        break;
      }
    } else {
      u64 elapsed = GetTime() - gStartTime;
      // With this floor a soft limit of 100 ms or less ends the search after the first pass.
      if (elapsed < 100) elapsed = 100;
      if (gStop || elapsed >= gSoftLimit) break;
    }
    // After the pass at depth 99 the counter becomes 100 and is returned as such.
    if (++d >= MAX_DEPTH) break;
  }
  if (pScore) *pScore = score;
  Print("info hashfull %d\n", HashFull());
  return d;
}
