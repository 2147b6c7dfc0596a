#include "search/hash_table.h"

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

#include <cstdlib>

#include "position/assertion.h"
#include "position/board_state.h"
#include "search/limits.h"
#include "search/score.h"
#include "search/search_globals.h"

char* gHashMemory = nullptr;
tHashEntry* gHashTable = nullptr;
int gHashEntries = 0;
int gHashAge = 0;

// The remainder by the entry count without a division: with M the rounded-up
// 2^64 / n, the high half of (M * x mod 2^64) * n is x mod n for every 32-bit x.
static u64 gHashEntriesInverse = 0;

// One bucket for the entries and one given up to the alignment.
static const int HASH_MIN_BYTES = 128;

// Puts a fresh empty table in place of the current one. When the allocator
// refuses, nothing changes: the old table keeps serving the search.
// Zeroed memory from the allocator is empty already: a fresh large block
// comes as untouched zero pages, so start-up does not wait for a clearing loop.
static bool HashAllocate(int Bytes) {
  std::size_t blocks = (std::size_t)Bytes / 64;
  char* memory = (char*)calloc(blocks, 64);
  if (memory == nullptr) return false;
  free(gHashMemory);
  gHashMemory = memory;
  gHashEntries = (int)(4 * blocks - 4);
  gHashEntriesInverse = UINT64_MAX / (u32)gHashEntries + 1;
  gHashTable = (tHashEntry*)(((uintptr_t)memory + 64) & ~(uintptr_t)63);
  // Large pages for the table, where the system gives them: a probe is one
  // random access into megabytes, and with small pages most probes also miss
  // the address cache.
  const uintptr_t huge = (uintptr_t)1 << 21;
  const uintptr_t first = ((uintptr_t)memory + huge - 1) & ~(huge - 1);
  const uintptr_t last = ((uintptr_t)memory + blocks * 64) & ~(huge - 1);
  if (last > first) madvise((void*)first, last - first, MADV_HUGEPAGE);
  return true;
}

void HashSetSize(int Bytes) {
  if (Bytes < HASH_MIN_BYTES) Bytes = HASH_MIN_BYTES;
  if (!HashAllocate(Bytes) && gHashMemory == nullptr) HashAllocate(HASH_MIN_BYTES);
  ASSERT(gHashMemory);
}

static tHashEntry* HashBucket(u64 Signature) {
  const u64 low = gHashEntriesInverse * (u32)(Signature >> 32);
  const u32 first = (u32)(((unsigned __int128)low * (u32)gHashEntries) >> 64) & ~3u;
  ASSERT(first == (((u32)(Signature >> 32) % (u32)gHashEntries) & ~3u));
  return gHashTable + first;
}

// Generations since the entry was last claimed, 0 to 15.
static int HashAgeDistance(const tHashEntry& Entry) { return (gHashAge - Entry.Age) & 15; }

// The search keeps mate scores relative to the root, the table relative to
// the entry's own node, so a stored mate stays right at any distance.
static int MateToNode(int Value, int Dist) { return Value > 0 ? Value + Dist : Value - Dist; }
static int MateToRoot(int Value, int Dist) { return Value > 0 ? Value - Dist : Value + Dist; }

int HashPackEffort(u64 Nodes) {
  int shifts = 0;
  while (Nodes > 1023) {
    Nodes >>= 1;
    shifts++;
  }
  return (int)Nodes + 1024 * shifts;
}

bool HashRead(tMove& Move, int& LowerBound, int& UpperBound, int& LowerDepth, int& UpperDepth) {
  ASSERT(gHashMemory);
  u64 signature = CURRENT.Signature;
  u32 lock = (u32)signature;
  // A lock of 0 would match every empty slot.
  if (lock == 0) return false;
  tHashEntry* bucket = HashBucket(signature);
  const tHashEntry* entry = nullptr;
  for (int i = 0; i < 4 && entry == nullptr; i++)
    if (bucket[i].Lock == lock) entry = &bucket[i];
  if (entry == nullptr) return false;

  Move = MakeMove(entry->From, entry->To, entry->Type);
  LowerBound = entry->LowerBound;
  UpperBound = entry->UpperBound;
  LowerDepth = entry->LowerDepth;
  UpperDepth = entry->UpperDepth;
  if (LowerBound == UpperBound && IsMateScore(LowerBound)) {
    LowerBound = UpperBound = MateToRoot(LowerBound, gPlyIx - gRootPlyIx);
    ASSERT(IsMateScore(LowerBound));
  }
  ASSERT((LowerBound >= -SCORE_INF) && (LowerBound <= SCORE_INF));
  ASSERT((UpperBound >= -SCORE_INF) && (UpperBound <= SCORE_INF));
  ASSERT((LowerDepth >= 0) && (LowerDepth <= MAX_DEPTH));
  ASSERT((UpperDepth >= 0) && (UpperDepth <= MAX_DEPTH));
  return true;
}

// Merges a new result into the entry that already holds the position.
static void HashUpdate(tHashEntry& Entry, tMove Move, bool Lower, bool Upper, int Value,
                       int Effort, int Depth) {
  int distance = HashAgeDistance(Entry);
  if (distance == 0) {
    if (Effort > Entry.Effort) Entry.Effort = (uint16_t)Effort;
  } else {
    Entry.Effort = (uint16_t)Effort;
    Entry.Age = (u8)(gHashAge & 15);
  }
  // A lower bound from a shallower search never replaces a deeper one.
  if (Lower && (Depth > Entry.LowerDepth || (Depth == Entry.LowerDepth && Value > Entry.LowerBound))) {
    Entry.LowerBound = (int16_t)Value;
    Entry.LowerDepth = (u8)Depth;
    if (Move.All != 0) {
      Entry.From = Move.From;
      Entry.To = Move.To;
      Entry.Type = Move.Type;
    }
  }
  if (Upper && (Depth > Entry.UpperDepth || Value < Entry.UpperBound)) {
    Entry.UpperBound = (int16_t)Value;
    Entry.UpperDepth = (u8)Depth;
  }
  if (distance > 0) gHashFullCount++;
}

void HashWrite(tMove Move, int Alpha, int Beta, int Value, u64 Nodes, int Depth) {
  ASSERT(Alpha < Beta);
  ASSERT(gHashMemory);
  ASSERT((Value >= -SCORE_LIMIT) && (Value <= SCORE_LIMIT));
  ASSERT((Depth >= 0) && (Depth <= MAX_DEPTH));

  bool lower = Value > Alpha;  // fail-high or exact
  bool upper = Value < Beta;   // fail-low or exact
  if (lower && upper && IsMateScore(Value)) {
    Value = MateToNode(Value, gPlyIx - gRootPlyIx);
    ASSERT(IsMateScore(Value));
  }
  int effort = HashPackEffort(Nodes);
  if (gHashFullAge != gHashAge) {
    gHashFullAge = gHashAge;
    gHashFullCount = 0;
  }

  u64 signature = CURRENT.Signature;
  u32 lock = (u32)signature;
  tHashEntry* bucket = HashBucket(signature);
  // Replace the stalest slot, and among equally stale ones the cheapest.
  int BestIndex = -1;
  int BestDistance = -1;
  int BestEffort = 0;
  for (int i = 0; i < 4; i++) {
    tHashEntry& entry = bucket[i];
    int distance = 16;
    if (entry.Lock != 0) {
      distance = HashAgeDistance(entry);
      if (entry.Lock == lock) {
        HashUpdate(entry, Move, lower, upper, Value, effort, Depth);
        return;
      }
    }
    // Of several empty slots the last one wins.
    if (distance == 16) {
      BestIndex = i;
      BestDistance = distance;
    } else if (distance > BestDistance || (distance == BestDistance && entry.Effort < BestEffort)) {
      BestIndex = i;
      BestDistance = distance;
      BestEffort = entry.Effort;
    }
  }
  ASSERT(BestIndex >= 0);

  tHashEntry& slot = bucket[BestIndex];
  slot.Age = (u8)(gHashAge & 15);
  slot.Lock = lock;
  slot.From = Move.From;
  slot.To = Move.To;
  slot.Type = Move.Type;
  slot.Effort = (uint16_t)effort;
  slot.LowerBound = (int16_t)(lower ? Value : -SCORE_INF);
  slot.LowerDepth = (u8)(lower ? Depth : 0);
  slot.UpperBound = (int16_t)(upper ? Value : SCORE_INF);
  slot.UpperDepth = (u8)(upper ? Depth : 0);
  if (BestDistance > 0) gHashFullCount++;
}

int HashFull() {
  if (gHashEntries == 0) return 0;
  return (int)(gHashFullCount * 1000.0 / gHashEntries + 0.5);
}
