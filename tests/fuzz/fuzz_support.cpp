#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "movegen/next_move.h"
#include "position/board_state.h"
#include "tests/picker_helpers.h"
#include "tests/position_checks.h"
#include "tests/position_text.h"
#include "tests/quiet_input.h"
#include "uci/startup.h"

void StartEngineForFuzzing() {
  KeepStandardInputQuiet();
  InitEngine();
}

void FuzzFail(const std::string& What) {
  fprintf(stderr, "\n%s\nin %s\n", What.c_str(), CurrentFen().c_str());
  abort();
}

void CheckPosition(const std::string& Where) {
  // The from-scratch comparison of the attack words needs them up to date.
  BringAttacksUpToDate();
  PrepareNextMove();
  const tPositionSnapshot before = TakeSnapshot();
  const std::string moves = PickerModeErrors();
  if (!moves.empty()) FuzzFail(Where + ": the picker disagrees with the reference\n" + moves);
  const std::string state = IncrementalStateErrors();
  if (!state.empty()) FuzzFail(Where + ": incremental state\n" + state);
  const std::string change = ChangeSince(before);
  if (!change.empty()) FuzzFail(Where + ": picking changed the position\n" + change);
}
