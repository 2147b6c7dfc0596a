#pragma once
// Refereed games against the engine binary, as a GUI plays them: "uci" at
// start, "ucinewgame" before each game, then for every move the whole game
// as one "position startpos moves ..." line and a "go" line with the
// clocks, a move time or a depth. Every answer is checked: one "bestmove"
// line with a legal move of the side to move, only "info" lines before it,
// nothing after it (an "isready" follows each search and its "readyok"
// must be the next line), and within its time. The referee ends the games.
#include <memory>
#include <string>
#include <vector>

#include "tests/engine_process.h"

enum class tLimit { Clock, MoveTime, Depth };

struct tMatchSettings {
  std::string Engine = QUELM_BINARY;  // the binary
  int Processes = 1;  // 1: one process plays both sides; 2: one process each
  tLimit Limit = tLimit::Clock;
  int Time = 2000;       // each side's clock at the start, ms
  int Increment = 20;    // added to a side's clock after each of its moves
  int MoveTime = 100;
  int Depth = 4;
  int OpeningPlies = 4;  // random legal moves chosen by the referee before the engine plays
  int MaxPlies = 400;    // a game that reaches it ends unfinished
  unsigned Seed = 1;
  // A search may end this much after its limit before it counts as an
  // overrun; one that has not answered PatienceMs after its limit has hung.
  int MarginMs = 100;
  int PatienceMs = 30000;
};

// What the searches and games showed.
struct tTally {
  long long Games = 0, Plies = 0, Searches = 0;
  long long WhiteWins = 0, BlackWins = 0, Draws = 0, Unfinished = 0, Aborted = 0;
  long long Mates = 0, Stalemates = 0, Repetitions = 0, FiftyMoves = 0, NoMaterial = 0;
  long long LossesOnTime = 0;

  // Faults of the engine.
  long long IllegalMoves = 0;
  long long Crashes = 0;           // ended or died without "quit", or "quit" not ending it with status 0
  long long Hangs = 0;             // no answer within the limit and the patience
  long long MissingBestMoves = 0;  // a "go" that got no "bestmove"
  long long ExtraBestMoves = 0;    // a second "bestmove" to one "go"
  long long OutputAfterBestMove = 0;
  long long StrayLines = 0;        // not an "info" line, or a malformed "bestmove" line
  long long StderrReports = 0;     // assertion or sanitizer reports: anything on standard error
  long long Overruns = 0;          // searches that ended later than their limit plus the margin

  // Time figures.
  long long TimedSearches = 0;
  long long LargestOverrunMs = -1000000000;  // think time minus limit, over the timed searches
  long long LongestThinkMs = 0;
  // Searches that the clocks gave no hard limit, so no clock test inside a
  // pass (see tGoLine), and how many of them overran the clock.
  long long NoClockTest = 0, NoClockTestOverruns = 0;

  std::vector<std::string> FaultNotes;  // the first faults, where and what

  long long Faults() const;
  void Note(const std::string& Text);
  void Print(FILE* Out) const;
};

// One engine process with its standard error in a file of its own.
class tPlayer {
 public:
  tPlayer(const std::string& Binary, int Number);
  ~tPlayer();
  tPlayer(const tPlayer&) = delete;
  tPlayer& operator=(const tPlayer&) = delete;

  void Send(const std::string& Text) { process_.Send(Text); }
  // The next whole line; false at the deadline (a SteadyMs time) or at the end of the output.
  bool NextLine(std::string& Line, long long DeadlineMs);
  // Sends Command and reads up to the line Answer; false if it does not come.
  bool Expect(const std::string& Command, const std::string& Answer, int PatienceMs);
  // New text on standard error since the last call.
  std::string TakeStderr();
  // Ends the process with "quit"; "" when it exited with status 0, else how it ended.
  std::string Quit(int PatienceMs);
  void Kill();
  // Once, when the process has ended by itself: how it ended.
  bool TakeEnd(std::string& How);
  int Pid() const { return process_.Pid(); }
  // It takes no more commands: its output has ended, or it was killed or quit.
  bool Dead() const { return dead_; }

 private:
  std::string HowItEnded();

  std::string stderr_path_;
  long long stderr_seen_ = 0;
  EngineProcess process_;
  std::string pending_;
  bool dead_ = false;
  bool ended_ = false;  // its output ended without "quit"
};

// A go line, the time the search may take by its limit (-1: none) and,
// with the clocks, the time at which the side's flag falls (-1: never).
struct tGoLine {
  std::string Line;
  long long LimitMs = -1;
  long long FlagMs = -1;
  // The clocks gave the search no hard limit (a hard limit of 0, or nothing
  // allotted from an empty clock without increment); LimitMs is the flag's time.
  bool NoClockTest = false;
};

// What came back from one search.
struct tAnswer {
  std::string Move;       // the move of the "bestmove" line
  long long ThinkMs = 0;  // from the go line to the "bestmove" line
  long long StopMs = -1;  // from the go line to the "stop" sent when the flag fell; -1: none
  std::string LastInfo;   // the last "info depth" line
};

// Sends the position and the go line, reads the answer and checks its
// form and its time against the limit. When the flag falls first, "stop" is sent, as a GUI does. False
// when no answer came: the player has died or has hung and was killed;
// the tally says which.
bool RunSearch(tPlayer& Player, const std::string& Position, const tGoLine& Go,
               const tMatchSettings& Settings, tTally& Tally, const std::string& Where,
               tAnswer& Answer);

// Checks what the player wrote on standard error and whether it has died;
// counts and notes it. Where names the moment.
void CheckPlayer(tPlayer& Player, tTally& Tally, const std::string& Where);

// The hard limit that the clock gives the engine: its own time allotment.
// ClockGiven: the go line gives either side a remaining time other than 0.
long long HardLimitOf(int Time, int Increment, bool ClockGiven);

// Plays Games games and adds them to the tally.
void PlayMatch(const tMatchSettings& Settings, int Games, tTally& Tally);
