// Whole command input, read into lines by the command loop's own reader
// (a line over 1 MiB is refused, as the loop does) and handed to the
// dispatcher, which sees each line up to its first NUL. Only a "position"
// line that was not refused may change the position, and the position it
// leaves agrees with the recomputations and the brute-force generator.
// Every "go" prints exactly one "bestmove", legal in the position searched
// ("0000" when it has none), leaves the position as it found it, and tells
// the loop to go on (standard input stays open and quiet).
//
// Some changes keep each input cheap and inside this process: "quit"
// lines are not dispatched; every "go" line gets " 0 depth D" appended,
// D 1 to 6 (below), which bounds the search whatever precedes it (the 0
// fills a keyword still waiting for its value), and has every "infinite"
// written "infinitx", since that reply would wait for a "stop" the quiet
// input never brings; only the first four "go" lines of an input search;
// in "setoption" lines every number above 16 (or of more than two digits)
// is written as 16, so that no input spends its time clearing a 1000 MiB
// table.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "eval/eval_caches.h"
#include "position/board.h"
#include "position/set_board.h"
#include "search/hash_table.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/picker_helpers.h"
#include "tests/position_checks.h"
#include "tests/position_text.h"
#include "tests/reference_moves.h"
#include "uci/command_loop.h"
#include "uci/command_text.h"
#include "uci/print.h"
#include "uci/read_line.h"

namespace {

const int kHashCapMb = 16;
const int kSearchesPerInput = 4;
int gSearches = 0;  // in the current input

std::string CapNumbers(const std::string& Line) {
  std::string out;
  for (size_t i = 0; i < Line.size();) {
    if (!isdigit((unsigned char)Line[i])) {
      out += Line[i++];
      continue;
    }
    size_t j = i;
    while (j < Line.size() && isdigit((unsigned char)Line[j])) j++;
    const std::string run = Line.substr(i, j - i);
    out += run.size() > 2 || std::stoi(run) > kHashCapMb ? std::to_string(kHashCapMb) : run;
    i = j;
  }
  return out;
}

// "infinite" anywhere in Line, so at the start of any token, written "infinitx".
std::string NoInfinite(std::string Line) {
  for (size_t at = 0; (at = Line.find("infinite", at)) != std::string::npos; at += 8) Line[at + 7] = 'x';
  return Line;
}

// 1 to 3 by the line's length; 3 more with few pieces, where a deeper
// search stays cheap and mates come within reach.
int SearchDepth(const std::string& Line) {
  int pieces = 0;
  for (int s = 0; s < 128; s++) pieces += IsOnBoard(s) && IS_PIECE(gBoard[s]);
  return 1 + (int)(Line.size() % 3) + (pieces <= 8 ? 3 : 0);
}

// The "bestmove" lines of Output.
std::vector<std::string> BestMoveLines(const std::string& Output) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = Output.find('\n', at)) != std::string::npos; at = end + 1)
    if (Output.compare(at, 9, "bestmove ") == 0) lines.push_back(Output.substr(at, end - at));
  return lines;
}

void CheckSearch(const std::string& Line, const std::string& Output,
                 const std::vector<tMove>& Legal, const tPositionSnapshot& Before) {
  const std::vector<std::string> replies = BestMoveLines(Output);
  if (replies.size() != 1) FuzzFail("\"" + Line + "\" printed " + std::to_string(replies.size()) +
                                    " bestmove lines:\n" + Output);
  bool legal = replies[0] == "bestmove 0000 " && Legal.empty();
  for (tMove m : Legal) legal = legal || replies[0] == "bestmove " + MoveText(m) + " ";
  if (!legal) FuzzFail("\"" + Line + "\" answered \"" + replies[0] + "\"");
  const std::string change = ChangeSince(Before);
  if (!change.empty()) FuzzFail("\"" + Line + "\" left the position changed:\n" + change);
}

void Dispatch(const std::string& Seen) {
  const char* command = SkipSpace(Seen.c_str());
  if (Begins(command, "quit")) return;
  const bool go = Begins(command, "go");
  if (go && ++gSearches > kSearchesPerInput) return;
  const std::string line = go ? NoInfinite(Seen) + " 0 depth " + std::to_string(SearchDepth(Seen))
                           : Begins(command, "setoption") ? CapNumbers(Seen)
                                                          : Seen;
  const bool may_set_up = Begins(command, "position");
  const tPositionSnapshot before = TakeSnapshot();
  const std::vector<tMove> legal = go ? ReferenceLegalMoves() : std::vector<tMove>{};
  const bool goes_on = DispatchLine(line.c_str());
  const std::string output = TakeOutput();
  if (!goes_on) FuzzFail("\"" + line + "\" ended the command loop:\n" + output);
  if (go) {
    CheckSearch(line, output, legal, before);
    return;
  }
  if (!BestMoveLines(output).empty()) FuzzFail("\"" + line + "\" printed a bestmove");
  const bool refused = output.compare(0, 23, "info string FEN refused") == 0;
  const std::string change = ChangeSince(before);
  if (change.empty()) return;  // the position checked before the line
  if (!may_set_up || refused) FuzzFail("\"" + line + "\" changed the position:\n" + change);
  CheckPosition("after \"" + line + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartEngineForFuzzing();
  CaptureStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Each input starts from a fresh game and empty tables, so that it replays alike.
  HashSetSize(1 << 20);
  ClearEvalCaches();
  SetBoard(START_FEN);
  CheckPosition("start");
  TakeOutput();
  gSearches = 0;

  FILE* input = fmemopen(const_cast<uint8_t*>(Data), Size, "r");
  if (input == nullptr) return 0;  // an empty input
  while (ReadLine(input)) {
    const bool too_long = gLineTooLong;
    const std::string seen = gLine;
    ClearLine();
    if (!too_long) Dispatch(seen);
  }
  fclose(input);
  return 0;
}
