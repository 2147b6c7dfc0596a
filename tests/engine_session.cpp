/*
 * Keeps all engine output in one string and moves a reading position through it, so successive
 * waits find successive lines.
 */
#include "tests/engine_session.h"

#include <chrono>

long long SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string tEngineSession::WaitForLine(const std::string& Prefix, int TimeoutMs) {
  const long long end = SteadyMs() + TimeoutMs;
  size_t start = next_;
  for (;;) {
    for (size_t nl; (nl = Output.find('\n', start)) != std::string::npos; start = nl + 1) {
      if (Output.compare(start, Prefix.size(), Prefix) == 0 && nl - start >= Prefix.size()) {
        // Moved only on a match: after a timeout the next wait sees the same lines again.
        next_ = nl + 1;
        return Output.substr(start, nl - start);
      }
    }
    const long long left = end - SteadyMs();
    // An unfinished line stays at start and is searched again once more text arrives.
    if (left <= 0 || !Engine.ReadSome(Output, (int)left)) return "";
  }
}

std::string tEngineSession::Rest(int QuietMs) {
  while (Engine.ReadSome(Output, QuietMs)) {
  }
  std::string rest = Output.substr(next_);
  next_ = Output.size();
  return rest;
}
