/*
 * Starts the engine inside the fuzzing process, collects what it prints and aborts on a broken
 * property. CaptureStandardOutput must run before TakeOutput, as both work on the descriptor in
 * gOutput.
 */
#include "tests/fuzz/fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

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

static int gOutput = -1;

void CaptureStandardOutput() {
  gOutput = memfd_create("quelm-output", 0);
  if (gOutput < 0 || dup2(gOutput, 1) < 0) FuzzFail("no memory file for the output");
  setbuf(stdout, nullptr);
}

// Descriptor 1 shares its file offset with gOutput through dup2. Reading by pread leaves that
// offset alone; after the truncation it must go back to 0, or the next output would follow a hole
// of zero bytes.
std::string TakeOutput() {
  std::string out;
  char buf[4096];
  ssize_t n;
  for (off_t at = 0; (n = pread(gOutput, buf, sizeof buf, at)) > 0; at += n) out.append(buf, n);
  if (ftruncate(gOutput, 0) != 0 || lseek(gOutput, 0, SEEK_SET) != 0) FuzzFail("output file");
  return out;
}

void FuzzFail(const std::string& What) {
  fprintf(stderr, "\n%s\nin %s\n", What.c_str(), CurrentFen().c_str());
  abort();
}

void CheckPosition(const std::string& Where) {
  // The from-scratch comparison of the attack words needs them up to date.
  BringAttacksUpToDate();
  PrepareNextMove();
  // Taken after the two calls above, so that what they update is not reported as a change made by
  // picking.
  const tPositionSnapshot before = TakeSnapshot();
  const std::string moves = PickerModeErrors();
  if (!moves.empty()) FuzzFail(Where + ": the picker disagrees with the reference\n" + moves);
  const std::string state = IncrementalStateErrors();
  if (!state.empty()) FuzzFail(Where + ": incremental state\n" + state);
  const std::string change = ChangeSince(before);
  if (!change.empty()) FuzzFail(Where + ": picking changed the position\n" + change);
}
