#include "search/input_poll.h"

#include <sys/select.h>

#include <cerrno>
#include <cstdio>

#include "search/clock.h"
#include "search/search_globals.h"
#include "uci/command_loop.h"
#include "uci/print.h"
#include "uci/read_line.h"

int gPollCount = 0;
tHaltCommand gHaltCommand = HALT_NONE;

namespace {

// Bytes one poll reads at most: a long line arriving must not hold up the
// clock test, so the rest of it waits for the next poll.
enum { POLL_READ_LIMIT = 4096 };

// Whether standard input has a byte (or its end) to read; Timeout null waits for it.
bool Readable(timeval* Timeout) {
  const int fd = fileno(stdin);
  fd_set set;
  FD_ZERO(&set);
  FD_SET(fd, &set);
  return select(fd + 1, &set, nullptr, nullptr, Timeout) > 0;
}

bool ByteWaiting() {
  timeval zero = {0, 0};
  return Readable(&zero);
}

void Halt(tHaltCommand Command) {
  gHaltCommand = Command;
  gStop = 1;
}

// The stop line and the echo go straight to standard output, not through Print.
void HandleLine() {
  const bool too_long = gLineTooLong;
  ClearLine();
  if (too_long) {
    RefuseLongLine();
    return;
  }
  switch (LineCommand(gLine)) {
    case COMMAND_ISREADY: Print("readyok\n"); break;
    case COMMAND_STOP:
      puts("info stop command received");
      Halt(HALT_STOP);
      break;
    case COMMAND_QUIT: Halt(HALT_QUIT); break;
    default: printf("info \"%.127s\" received\n", gLine); break;
  }
}

// What waits on standard input, up to the end of one line or Limit bytes.
// Once a halt command has come, the rest of the input is the command loop's.
void ReadWaiting(int Limit) {
  for (int n = 0; n < Limit && gHaltCommand == HALT_NONE; n++) {
    if (!ByteWaiting()) return;
    const int c = getc(stdin);
    const bool line = TakeLineChar(c);
    if (line) HandleLine();
    // The GUI is gone: a line it left unfinished still counts, then the
    // search ends and the engine with it.
    if (c == EOF) Halt(HALT_QUIT);
    if (line || c == EOF) return;
  }
}

}  // namespace

void PollInput() {
  gPollCount = 0;
  if (gHardLimit != 0 && GetTime() - gStartTime > gHardLimit) gStop = 1;
  ReadWaiting(POLL_READ_LIMIT);
}

void WaitForHaltCommand() {
  while (gHaltCommand == HALT_NONE) {
    if (Readable(nullptr)) {
      ReadWaiting(POLL_READ_LIMIT);
    } else if (errno != EINTR) {
      // Standard input cannot be read at all: nobody is left to send "stop".
      Halt(HALT_QUIT);
    }
  }
}

void ResetPoll() {
  gHaltCommand = HALT_NONE;
  ClearLine();
}
