// Cost of a store and of a probe of the transposition table at its start-up
// size, with positions spread at random over the buckets.
#include <cstdio>

#include "position/board_state.h"
#include "search/clock.h"
#include "search/hash_table.h"
#include "search/search_globals.h"

static u64 gRandom;

static u64 NextSignature() {
  gRandom ^= gRandom << 13;
  gRandom ^= gRandom >> 7;
  gRandom ^= gRandom << 17;
  return gRandom;
}

int main() {
  const int kPositions = 8000000;
  HashSetSize(16000000);
  gPlyIx = 0;
  gRootPlyIx = 0;

  gRandom = 88172645463325252ULL;
  u64 start = GetTime();
  for (int i = 0; i < kPositions; i++) {
    CURRENT.Signature = NextSignature();
    HashWrite(MakeMove(0x14, 0x34, 3), -100, 100, i % 300 - 150, (u64)i, 1 + i % 20);
  }
  u64 stored = GetTime();

  // The same positions again: the later ones are still there, the earlier
  // ones have mostly been replaced.
  gRandom = 88172645463325252ULL;
  int hits = 0;
  for (int i = 0; i < kPositions; i++) {
    CURRENT.Signature = NextSignature();
    tMove move;
    int lower, upper, lowerDepth, upperDepth;
    hits += HashRead(move, lower, upper, lowerDepth, upperDepth);
  }
  u64 probed = GetTime();

  double storeMs = (double)(stored - start), probeMs = (double)(probed - stored);
  printf("entries %d\n", gHashEntries);
  printf("stores %d in %.0f ms: %.1f ns each, fill %d/1000\n", kPositions, storeMs,
         storeMs * 1e6 / kPositions, HashFull());
  printf("probes %d in %.0f ms: %.1f ns each, %d hits\n", kPositions, probeMs,
         probeMs * 1e6 / kPositions, hits);
  return 0;
}
