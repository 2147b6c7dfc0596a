// The FEN set-up on any text. A FEN it takes gives a position that agrees
// with the recomputations and the brute-force generator, and so does every
// position one move on; a FEN it refuses leaves the previous position as
// it was and says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include "eval/evaluate.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "position/set_board.h"
#include "search/draw_rules.h"
#include "search/hash_table.h"
#include "search/score.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"
#include "tests/reference_moves.h"
#include "uci/position_command.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartEngineForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // The set-up reads a C string: what it sees of the input ends at a NUL.
  const std::string text(reinterpret_cast<const char*>(Data), Size);

  // Some plies into a game, so that a refusal has something to keep.
  PositionCommand("startpos moves e2e4 c7c5 g1f3 b8c6");
  const tPositionSnapshot before = TakeSnapshot();
  const int age = gHashAge;
  const char* reason = nullptr;
  if (!SetBoard(text.c_str(), &reason)) {
    if (reason == nullptr || *reason == 0) FuzzFail("refused without a reason");
    const std::string change = SnapshotDifference(before, TakeSnapshot());
    if (!change.empty() || gHashAge != age)
      FuzzFail(std::string("refused (") + reason + ") but changed the position\n" + change);
    return 0;
  }

  CheckPosition("set up");
  // Evaluated as the searches do: never when the material cannot mate.
  if (!IsInsufficientMaterial()) {
    const int v = Evaluate(-SCORE_INF, SCORE_INF);
    if (v <= -SCORE_MATE_BOUND || v >= SCORE_MATE_BOUND) FuzzFail("evaluation out of range");
  }
  for (tMove m : ReferenceLegalMoves()) {
    PlayMove(m);
    CheckPosition("after " + MoveText(m));
    UndoNextMove();
  }
  return 0;
}
