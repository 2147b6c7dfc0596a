#pragma once
#include "position/basic_types.h"
#include "position/move.h"

// One slot of the transposition table. Both bounds live in one entry, so
// results of different windows and depths for a position merge.
struct tHashEntry {
  u32 Lock;         // low 32 bits of the signature; 0 = empty slot
  uint16_t Effort;  // packed node count of the stored result
  int16_t LowerBound;
  int16_t UpperBound;
  u8 From;          // stored move; From, To and Type all 0 = none
  u8 To;
  u8 Type;
  u8 LowerDepth;    // 0 when there is no lower bound
  u8 UpperDepth;    // 0 when there is no upper bound
  u8 Age;           // low 4 bits of gHashAge when last claimed
};
static_assert(sizeof(tHashEntry) == 16, "four entries must fill one 64-byte bucket");

extern char* gHashMemory;        // the allocated block; null = no table
extern tHashEntry* gHashTable;   // first 64-byte aligned address inside the block
extern int gHashEntries;         // usable entries, a multiple of 4
extern int gHashAge;             // search generation; only its low 4 bits are stored

// Replaces the table by an empty one of Bytes bytes (cut to a multiple of 64).
// The engine is never left without a table: a size below the minimum gets the
// minimum, and an allocation that fails keeps the previous table.
void HashSetSize(int Bytes);

// Probes the entry of the current position; on a miss the outputs are untouched.
bool HashRead(tMove& Move, int& LowerBound, int& UpperBound, int& LowerDepth, int& UpperDepth);

// Stores the result of a search of the current position with the window
// (Alpha, Beta) to Depth; Nodes is the work it took.
void HashWrite(tMove Move, int Alpha, int Beta, int Value, u64 Nodes, int Depth);

// Thousandths of the table claimed since the fill count was last reset.
int HashFull();

// The 16-bit effort of a node count: logarithm-like, growing with the count.
int HashPackEffort(u64 Nodes);
