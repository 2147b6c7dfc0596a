#pragma once
// The search polls standard input. An in-process search must find it open
// and quiet, whatever the runner left there: the write end of a pipe stays
// open and nothing is ever written to it.
#include <unistd.h>

inline void KeepStandardInputQuiet() {
  int fds[2];
  if (pipe(fds) == 0) {
    dup2(fds[0], 0);
    close(fds[0]);
  }
}
