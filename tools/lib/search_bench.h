#pragma once
// The fixed search benchmark: a list of positions, each searched to a fixed
// depth from the same fresh state, so that the sum of the node counts is a
// signature of the search. Shared by quelm-bench and its signature test.
#include <span>

#include "position/basic_types.h"
#include "position/move.h"

struct tBenchPosition {
  const char* Name;
  const char* Fen;
};

// Openings, middlegames with tactics, endgames and positions in check.
std::span<const tBenchPosition> BenchPositions();

struct tBenchResult {
  bool SetUp;     // false when the FEN was refused; nothing was searched
  u64 Nodes;      // gNodes + gQNodes
  u64 Ms;         // wall time of the search alone
  tMove BestMove; // All == 0 when the root has no legal move
  int Score;
};

// Searches Fen to Depth with the engine silent and no clock limit, from the
// state a fresh start gives: an empty transposition table, the position set
// up anew (which resets history, killers and the variation store) and empty
// evaluation caches. The search polls standard input, so the caller keeps
// it open and quiet.
tBenchResult SearchBenchPosition(const char* Fen, int Depth);
