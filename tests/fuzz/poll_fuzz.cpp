// The input poll of a running search on any bytes waiting on standard
// input, followed by the end of input. Poll after poll it must answer each
// line, as the line ends divide the bytes, in order: "stop" with "info stop
// command received", any other line with its echo; then the end of input
// stops the search, a last line without its line end answered first.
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

namespace {

// The answers the poll owes to Input, line by line.
std::string Answers(const std::string& Input) {
  std::string answers, line;
  for (char c : Input + '\n') {
    if (c != '\n' && c != '\r') {
      line += c;
    } else if (!line.empty()) {
      answers += PollAnswer(line) + "\n";
      line.clear();
    }
  }
  return answers;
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
  ForgetPartialLine();

  gHardLimit = 0;  // no clock test
  std::string output;
  for (size_t polls = 0; !feof(stdin); polls++) {
    if (polls > Size + 1) FuzzFail("the poll does not reach the end of its input");
    gStop = 0;
    PollInput();
    const std::string answer = TakeOutput();
    if (gStop != (answer == "info stop command received\n" || feof(stdin)))
      FuzzFail("the stop flag after \"" + answer + "\"");
    output += answer;
  }
  const std::string input(reinterpret_cast<const char*>(Data), Size);
  if (output != Answers(input)) FuzzFail("the poll answered\n" + output + "instead of\n" + Answers(input));
  return 0;
}
