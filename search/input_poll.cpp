#include "search/input_poll.h"

#include <sys/select.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "search/clock.h"
#include "search/search_globals.h"
#include "uci/command_loop.h"
#include "uci/command_text.h"
#include "uci/print.h"

int gPollCount = 0;
tHaltCommand gHaltCommand = HALT_NONE;

namespace {

// The line being read. A line can arrive in pieces, so what has been read
// of it waits here for the next poll rather than the poll waiting for the rest.
enum { POLL_LINE_SIZE = 128 };
char gPollLine[POLL_LINE_SIZE];
int gPollLength = 0;  // characters kept in gPollLine
int gLineLength = 0;  // characters of the line so far, counted up to BufferSize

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

// A line is read as the command loop reads it: by its first word after
// white space, and not at all when it is longer than the loop takes.
// The stop line and the echo go straight to standard output, not through Print.
void HandleLine() {
  gPollLine[gPollLength] = '\0';
  const char* command = SkipSpace(gPollLine);
  const bool fits = gLineLength <= BufferSize - 1;
  if (fits && Begins(command, "isready")) {
    Print("readyok\n");
  } else if (fits && Begins(command, "stop")) {
    puts("info stop command received");
    Halt(HALT_STOP);
  } else if (fits && Begins(command, "quit")) {
    Halt(HALT_QUIT);
  } else {
    printf("info \"%s\" received\n", gPollLine);
  }
  gPollLength = 0;
  gLineLength = 0;
}

// What waits on standard input, up to the end of one line or Limit bytes.
// Once a halt command has come, the rest of the input is the command loop's.
void ReadWaiting(int Limit) {
  for (int n = 0; n < Limit && gHaltCommand == HALT_NONE; n++) {
    if (!ByteWaiting()) return;
    const int c = getc(stdin);
    if (c == EOF) {
      // The GUI is gone: a line it left unfinished still counts, then the
      // search ends and the engine with it.
      if (gLineLength > 0) HandleLine();
      Halt(HALT_QUIT);
      return;
    }
    if (c == '\n' || c == '\r') {
      if (gLineLength == 0) continue;  // empty line, or the LF of CR LF
      HandleLine();
      return;
    }
    if (gPollLength < POLL_LINE_SIZE - 1) gPollLine[gPollLength++] = (char)c;
    if (gLineLength < BufferSize) gLineLength++;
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
  gPollLength = 0;
  gLineLength = 0;
}

int TakePartialLine(char* Buffer, int Size, bool* SkipRest) {
  *SkipRest = gLineLength > gPollLength;
  int n = 0;
  if (!*SkipRest && Size > 0) {
    n = gPollLength < Size - 1 ? gPollLength : Size - 1;
    memcpy(Buffer, gPollLine, (size_t)n);
  }
  if (Size > 0) Buffer[n] = '\0';
  gPollLength = 0;
  gLineLength = 0;
  return n;
}
