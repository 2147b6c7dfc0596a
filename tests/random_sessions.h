#pragma once
// Random sessions with the engine process: a repeatable mix of valid and
// malformed command lines from one seed, sent the way a careless GUI might
// send them, against the test's own model of what the engine must do.
#include <string>

struct tSessionTally {
  long long Sessions = 0;
  long long Lines = 0;     // command lines sent, empty ones not counted
  long long Bytes = 0;     // bytes sent
  long long Searches = 0;  // "go" lines answered by a "bestmove"
  long long NoMove = 0;    // of those, "bestmove 0000" in a position without a legal move
  long long Echoed = 0;    // lines that a running search read and answered
  long long Stopped = 0;   // of those, "stop"
  long long Ready = 0;     // of those, "isready"
  long long Refused = 0;   // FENs refused
  long long OverLong = 0;  // lines over 1 MiB refused
  long long Quit = 0;      // sessions ended by "quit", the others by the end of input
  long long QuitInSearch = 0;  // of those, by a "quit" sent during a search (read by it or after it)

  void Add(const tSessionTally& Other);
  std::string Text() const;  // one line of figures
};

// Runs the session of Seed on the engine binary (null: the checked engine
// of this build) and adds its figures to Tally. Empty when the engine did
// all it had to; otherwise what went wrong, with the lines sent and the
// output that led there. The engine must never crash or print to standard
// error, must end with status 0, answer every "go" with exactly one
// "bestmove" that is legal in the position the model holds ("0000" when it
// has none), and print exactly the expected answers to everything else.
std::string RunRandomSession(unsigned Seed, const char* Binary, tSessionTally& Tally);
