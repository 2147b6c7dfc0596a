#pragma once
#include <string>

#include "tests/engine_process.h"

// The engine process with all it has printed, read the way a GUI reads it:
// each wait looks at the lines after the line that the last wait found.
class tEngineSession {
 public:
  EngineProcess Engine;
  std::string Output;  // everything read so far

  void Send(const std::string& Text) { Engine.Send(Text); }
  // The next whole line that begins with Prefix; "" if none comes within TimeoutMs.
  std::string WaitForLine(const std::string& Prefix, int TimeoutMs);
  // All printed after the last line found, read until nothing more comes for QuietMs.
  std::string Rest(int QuietMs);

 private:
  size_t next_ = 0;  // start of the first line not yet looked at by a wait
};

// Milliseconds of a steady clock, for the few tests whose behaviour is about time.
long long SteadyMs();
