#include "position/compact_game.h"

#include <cstring>

#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"

// The scan for repetitions goes back Rule50 records and only while Rule50
// is at most 99; above that the position is a draw whatever the counter.
static const int REACHABLE_RECORDS = 100;

// Every count above 99 means the same, so the kept counters are capped at
// one such value: with at most a threshold of plies and a search between
// two compactions, no game is long enough to overflow them.
static const int RULE50_CAP = 100;

bool GameRecordsFull() {
  return gPlyIx >= COMPACT_PLY_THRESHOLD || gAttackStackIx >= COMPACT_ATTACK_THRESHOLD;
}

void CompactGameRecords() {
  // The words are lazy: they must describe this ply before the log that
  // would replay its move is dropped.
  BringAttacksUpToDate();

  int kept = CURRENT.Rule50;
  if (kept > REACHABLE_RECORDS) kept = REACHABLE_RECORDS;
  if (kept > gPlyIx) kept = gPlyIx;
  if (kept < 0) kept = 0;
  memmove(gBoardState, gBoardState + (gPlyIx - kept), sizeof(tBoardState) * (kept + 1));
  // The vacated records become records above the current one, which must
  // not claim valid attack words: cleared as the set-up clears them.
  memset(gBoardState + kept + 1, 0, sizeof(tBoardState) * (gPlyIx - kept));
  gPlyIx = kept;
  for (int ply = 0; ply <= kept; ply++) {
    tBoardState& record = gBoardState[ply];
    if (record.Rule50 > RULE50_CAP) record.Rule50 = RULE50_CAP;
    record.AttackStackIx = 0;
    record.StartIx = 0;
    record.NrMoves = 0;
  }

  // The tables as they stand are the current ply's for good, as the set-up
  // leaves them for ply 0.
  CURRENT.AttacksValid = 1;
  gAttackStackIx = 0;
  gIndexStackIx = 0;
  for (int& entry : gIndexStack) entry = INDEX_STACK_FILL;
  gMoveIx = 0;
}
