#include "search/input_poll.h"

#include <sys/select.h>

#include <cstdio>
#include <cstring>

#include "search/clock.h"
#include "search/search_globals.h"

int gPollCount = 0;

namespace {

// The line being read. A line can arrive in pieces, so what has been read
// of it waits here for the next poll rather than the poll waiting for the rest.
enum { POLL_LINE_SIZE = 128 };
char gPollLine[POLL_LINE_SIZE];
int gPollLength = 0;
bool gPollLineTooLong = false;  // more characters than the buffer kept

bool ByteWaiting() {
  const int fd = fileno(stdin);
  fd_set set;
  FD_ZERO(&set);
  FD_SET(fd, &set);
  timeval zero = {0, 0};
  return select(fd + 1, &set, nullptr, nullptr, &zero) > 0;
}

// These two lines go straight to standard output, not through Print.
void HandleLine() {
  gPollLine[gPollLength] = '\0';
  if (!gPollLineTooLong && strcmp(gPollLine, "stop") == 0) {
    puts("info stop command received");
    gStop = 1;
  } else {
    printf("info \"%s\" received\n", gPollLine);
  }
  gPollLength = 0;
  gPollLineTooLong = false;
}

}  // namespace

void PollInput() {
  gPollCount = 0;
  if (gHardLimit != 0 && GetTime() - gStartTime > gHardLimit) gStop = 1;
  while (ByteWaiting()) {
    const int c = getc(stdin);
    if (c == EOF) {
      // The GUI is gone: a line it left unfinished still counts, then the
      // search ends as on "stop" and the command loop meets the end of input.
      if (gPollLength > 0 || gPollLineTooLong) HandleLine();
      gStop = 1;
      return;
    }
    if (c == '\n' || c == '\r') {
      if (gPollLength == 0 && !gPollLineTooLong) continue;  // empty line, or the LF of CR LF
      HandleLine();
      return;
    }
    if (gPollLength < POLL_LINE_SIZE - 1)
      gPollLine[gPollLength++] = (char)c;
    else
      gPollLineTooLong = true;
  }
}
