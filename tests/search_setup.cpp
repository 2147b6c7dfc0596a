/*
 * Prepares the engine's global search state for a test and reads results back through the same
 * globals. A test sets a position up, optionally moves it to a later record, then runs a search
 * and inspects its move, score, printed lines or table entry.
 */
#include "tests/search_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "movegen/next_move.h"
#include "position/board_state.h"
#include "position/set_board.h"
#include "search/clock.h"
#include "search/hash_table.h"
#include "search/iterate.h"
#include "search/limits.h"
#include "search/search_globals.h"
#include "tests/reference_moves.h"
#include "uci/print.h"

// The size the engine starts with; a new table is an empty one.
static const int kHashBytes = 16000000;

const tMove kUntouchedMove = MakeMove(0x77, 0x77, MOVE_TYPE_SIMPLE);

void SetUpSearch(const char* Fen) {
  if (!SetBoard(Fen)) {
    fprintf(stderr, "SetUpSearch: refused %s\n", Fen);
    abort();
  }
  HashSetSize(kHashBytes);
  ResetSearchState();
}

void ResetSearchState() {
  // The root has to follow gPlyIx, since distances are counted from it. gPollCount is left alone,
  // so a test that times a poll sets it itself.
  gRootPlyIx = gPlyIx;
  gStartTime = GetTime();  // the poll measures the hard limit from here
  gStop = 0;
  gNodes = gQNodes = 0;
  gSelDepth = 0;
  gHashFullAge = gHashFullCount = 0;
  gSoftLimit = gHardLimit = TIME_INFINITE;
}

void PlaceAtRecord(int Ply) {
  // The source is record 0, so this must come before any move is played.
  gBoardState[Ply] = gBoardState[0];
  gPlyIx = Ply;
  gRootPlyIx = Ply;
  gMoveIx = 0;
  PrepareNextMove();
}

bool IsLegalHere(tMove Move) {
  const std::vector<tMove> legal = ReferenceLegalMoves();
  return std::any_of(legal.begin(), legal.end(), [&](tMove m) { return m.All == Move.All; });
}

tHashProbe ProbeHash() {
  tHashProbe p;
  p.Hit = HashRead(p.Move, p.Lower, p.Upper, p.LowerDepth, p.UpperDepth);
  return p;
}

// Best is seeded with the sentinel, so an Iterate that finds no move shows as kUntouchedMove.
// Output is on only during the capture; gSilent ends as 1 whatever it was before.
tIterateRun RunIterate(int Depth) {
  tIterateRun run;
  run.Best = kUntouchedMove;
  gSilent = 0;
  testing::internal::CaptureStdout();
  run.Result = Iterate(Depth, &run.Score, &run.Best);
  run.Output = testing::internal::GetCapturedStdout();
  gSilent = 1;
  return run;
}

std::vector<tInfoLine> InfoDepthLines(const std::string& Output) {
  std::vector<tInfoLine> lines;
  std::istringstream in(Output);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("info depth ", 0) != 0) continue;
    tInfoLine info;
    info.Depth = atoi(line.c_str() + 11);
    const size_t score = line.find(" score ");
    const size_t hashfull = line.find(" hashfull ");
    const size_t pv = line.find(" pv ");
    // In "info depth 3 score cp 12 hashfull 0", the markers start at 12 and 24, so 5 characters
    // from 19 give "cp 12". Without either marker Score stays empty.
    if (score != std::string::npos && hashfull != std::string::npos)
      info.Score = line.substr(score + 7, hashfull - score - 7);
    if (pv != std::string::npos) info.Pv = line.substr(pv + 4);
    while (!info.Pv.empty() && info.Pv.back() == ' ') info.Pv.pop_back();
    lines.push_back(info);
  }
  return lines;
}
