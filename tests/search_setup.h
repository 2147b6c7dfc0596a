#pragma once
// Setting up searches in tests: a position with a fresh engine state, placed
// at a chosen record, the transposition table read back, Iterate's output.
#include <string>
#include <vector>

#include "position/move.h"

// Sets up the FEN (aborting when refused) as a fresh "go" would find it:
// an empty transposition table, the root at the current record, the
// counters, the selective depth and the stop flag cleared, no time limits.
void SetUpSearch(const char* Fen);

// The same state for the position already set up, keeping the table as it is.
void ResetSearchState();

// Moves the position just set up from record 0 to record Ply, as if a game
// of Ply plies had led to it, and makes it the root: the search then has
// MAX_PLY - Ply records left. Records 1 to Ply - 1 stay empty and record 0
// keeps the set-up; with a low half-move clock the repetition test reads neither.
void PlaceAtRecord(int Ply);

// Whether Move is a legal move of the current position, by the reference generator.
bool IsLegalHere(tMove Move);

// What the transposition table holds for the current position.
struct tHashProbe {
  bool Hit = false;
  tMove Move{};
  int Lower = 0, Upper = 0, LowerDepth = 0, UpperDepth = 0;
  bool operator==(const tHashProbe& o) const {
    return Hit == o.Hit && Move.All == o.Move.All && Lower == o.Lower && Upper == o.Upper &&
           LowerDepth == o.LowerDepth && UpperDepth == o.UpperDepth;
  }
};
tHashProbe ProbeHash();

// One Iterate with the engine's output captured.
struct tIterateRun {
  int Result = 0;  // the depth counter at the stop
  int Score = 0;
  tMove Best{};  // starts as the sentinel below
  std::string Output;
};
extern const tMove kUntouchedMove;  // a move no position has, to see *pBestMove left alone
tIterateRun RunIterate(int Depth);

// The "info depth" lines of an output, in the order printed.
struct tInfoLine {
  int Depth;
  std::string Score;  // "cp 12" or "mate 2"
  std::string Pv;
};
std::vector<tInfoLine> InfoDepthLines(const std::string& Output);
