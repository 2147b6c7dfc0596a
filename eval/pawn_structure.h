#pragma once
#include "position/basic_types.h"

// Pawn cache, keyed by the whole pawn signature. The scores depend on the
// pawns alone, so an entry stays valid for good.
struct tPawnHashEntry {
  u64 Key;
  int Opening;  // White minus Black
  int Endgame;
};

#define PAWN_HASH_SIZE 16384
extern tPawnHashEntry gPawnHash[PAWN_HASH_SIZE];

enum {
  PAWN_DOUBLED = 1,  // an own pawn stands behind it on its file
  PAWN_OPEN = 2,     // no pawn of either side ahead on its file
  PAWN_PASSED = 4,
  PAWN_CANDIDATE = 8,
  PAWN_ISOLATED = 0x10,
  PAWN_BACKWARD = 0x20,
};

// The pawn-structure scores computed from the board, bypassing the cache.
void PawnStructure(int& Opening, int& Endgame);

// The same scores of the board, whose pawn signature is Key64, from the
// cache or computed and stored. Inline: every evaluation probes it, and
// nearly every probe is a hit.
inline void PawnEval(u64 Key64, int& Opening, int& Endgame) {
  tPawnHashEntry& Entry = gPawnHash[Key64 & (PAWN_HASH_SIZE - 1)];
  if (Entry.Key != Key64) {
    PawnStructure(Entry.Opening, Entry.Endgame);
    Entry.Key = Key64;
  }
  Opening = Entry.Opening;
  Endgame = Entry.Endgame;
}
