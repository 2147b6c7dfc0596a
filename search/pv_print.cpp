#include "search/pv_print.h"

#include <cinttypes>

#include "position/assertion.h"
#include "search/clock.h"
#include "search/hash_table.h"
#include "search/pv_store.h"
#include "search/score.h"
#include "search/search_globals.h"
#include "uci/move_text.h"
#include "uci/print.h"

void PvPrint(int Pv, int Depth, int Value) {
  ASSERT(Pv > 0);
  u64 nodes = gNodes + gQNodes;
  u64 elapsed = GetTime() - gStartTime;
  // Below 100 ms the rate would say more about the clock than the search.
  if (elapsed < 100) elapsed = 100;
  Print("info depth %d seldepth %d ", Depth, gSelDepth);
  Print("nodes %" PRIu64 " ", nodes);
  Print("nps %" PRIu64 " ", nodes * 1000 / elapsed);
  // Mates are given in moves, the sign telling who mates.
  if (IsMateScore(Value))
    Print("score mate %d ", Value < 0 ? (-SCORE_MATE - Value) / 2 : (SCORE_MATE + 1 - Value) / 2);
  else
    Print("score cp %d ", Value);
  Print("hashfull %d pv ", HashFull());
  for (int i = Pv; i != 0; i = gPv[i].Next) Print("%s ", UciMoveString(gPv[i].Move));
  Print("\n");
}
