/*
 * Converts the system's time of day to whole milliseconds.
 */
#include "search/clock.h"

#include <sys/time.h>

u64 GetTime() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  return (u64)tv.tv_sec * 1000 + (u64)tv.tv_usec / 1000;
}
