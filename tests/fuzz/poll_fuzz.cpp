// The input poll of a running search on any bytes waiting on standard
// input, followed by the end of input. Poll after poll it must answer each
// line, as the line ends divide the bytes, in order, as the command loop
// would read it: "isready" with "readyok", "stop" with "info stop command
// received", any other line with its echo; "quit" silently. After "stop" it
// reads nothing more, holds no line, and the next search's poll goes on
// with the rest. "quit" ends the answers and leaves the rest of the input
// unread (the engine ends); else the end of input stops the search, a last
// line without its line end answered first.
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "search/input_poll.h"
#include "search/search_globals.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/poll_answer.h"
#include "uci/read_line.h"

namespace {

// What the poll owes to Input, line by line: its answers up to the first
// "quit" and what it must leave unread.
struct tExpected {
  std::string Answers;
  bool Quit = false;
  std::string Rest;
};

tExpected Expected(const std::string& Input) {
  tExpected expected;
  std::string line;
  for (size_t i = 0; i <= Input.size(); i++) {
    const char c = i < Input.size() ? Input[i] : '\n';  // the end of input ends the last line
    if (c != '\n' && c != '\r') {
      line += c;
      continue;
    }
    if (line.empty()) continue;
    tPollEffect effect = POLL_GOES_ON;
    const std::string answer = PollAnswer(line, &effect);
    if (effect == POLL_QUITS) {
      expected.Quit = true;
      expected.Rest = i < Input.size() ? Input.substr(i + 1) : "";
      return expected;
    }
    expected.Answers += answer + "\n";
    line.clear();
  }
  return expected;
}

// Reads what the poll left on standard input.
std::string Unread() {
  std::string rest;
  char buf[4096];
  for (ssize_t n; (n = read(0, buf, sizeof buf)) > 0;) rest.append(buf, (size_t)n);
  return rest;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartEngineForFuzzing();
  CaptureStandardOutput();
  setbuf(stdin, nullptr);  // as the command loop does, so the poll's readiness test sees every byte
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // All of it waits in the pipe at once, then the end of input.
  if (Size > PIPE_BUF) return 0;
  int fds[2];
  if (pipe(fds) != 0) FuzzFail("pipe");
  if (write(fds[1], Data, Size) != (ssize_t)Size) FuzzFail("write");
  close(fds[1]);
  dup2(fds[0], 0);
  close(fds[0]);
  clearerr(stdin);
  ResetPoll();

  gHardLimit = 0;  // no clock test
  const std::string stop_line = "info stop command received\n";
  std::string output;
  for (size_t polls = 0; gHaltCommand != HALT_QUIT; polls++) {
    if (polls > Size + 1) FuzzFail("the poll does not reach the end of its input");
    gStop = 0;
    PollInput();
    const std::string answer = TakeOutput();
    output += answer;
    // A stop without its line end meets the end of input, which quits.
    const bool stopped = answer == stop_line;
    if (stopped ? gHaltCommand != (feof(stdin) ? HALT_QUIT : HALT_STOP) : gHaltCommand == HALT_STOP)
      FuzzFail("the halt command after \"" + answer + "\"");
    if (gStop != (gHaltCommand != HALT_NONE)) FuzzFail("the stop flag after \"" + answer + "\"");
    if (gHaltCommand != HALT_STOP) continue;
    // Stopped: this search reads no more, and the next one starts on a line end.
    PollInput();
    if (!TakeOutput().empty()) FuzzFail("the poll read on after \"stop\"");
    if (gLineLength != 0 || gLineTooLong) FuzzFail("the poll holds a line after \"stop\"");
    ResetPoll();
  }
  const std::string input(reinterpret_cast<const char*>(Data), Size);
  const tExpected expected = Expected(input);
  if (output != expected.Answers)
    FuzzFail("the poll answered\n" + output + "instead of\n" + expected.Answers);
  if (!expected.Quit && !feof(stdin)) FuzzFail("the poll quit before the end of its input");
  const std::string rest = Unread();
  if (rest != expected.Rest)
    FuzzFail("the poll left " + std::to_string(rest.size()) + " bytes unread instead of " +
             std::to_string(expected.Rest.size()));
  return 0;
}
