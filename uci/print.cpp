/*
 * Formats text to standard output, staying mute until start-up clears the flag.
 */
#include "uci/print.h"

#include <cstdarg>
#include <cstdio>

u8 gSilent = 1;

void Print(const char* fmt, ...) {
  if (gSilent) return;
  va_list args;
  va_start(args, fmt);
  vfprintf(stdout, fmt, args);
  va_end(args);
}
