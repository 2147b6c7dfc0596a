/*
 * Checks the transposition table through its public calls: a test makes a position current by
 * signature, stores results with HashWrite, then compares what HashRead returns or what lies in
 * gHashTable. The table, its age, its fill count and the board states are globals, so the fixture
 * shrinks the table to four slots before a test and puts the globals back afterwards. Cases that
 * share a test resize the table first to start empty. The last group makes allocation fail inside
 * a child process, which reports its result as an exit code.
 */
#include <gtest/gtest.h>

#include "tests/assertions_enabled.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "position/board_state.h"
#include "position/set_board.h"
#include "search/hash_table.h"
#include "search/search_globals.h"

namespace {

// A root well above ply 0, so that mate scores adjusted by the distance from the root differ from
// ones adjusted by the absolute ply. At(sig, 3) uses ply 13 and distance 3.
const int kRootPly = 10;

// What one HashRead returned. Read() zeroes it first, and a miss leaves the outputs untouched, so
// the other fields are zero when Hit is false.
struct tProbe {
  bool Hit;
  tMove Move;
  int LowerBound, UpperBound, LowerDepth, UpperDepth;
};

// Runs on a table of a single bucket, so every position shares it, with the
// current position a chosen distance above a root. The engine's own table
// and records are given back afterwards.
class HashTable : public testing::Test {
 protected:
  void SetUp() override {
    SavedPlyIx = gPlyIx;
    SavedRootPlyIx = gRootPlyIx;
    // At() overwrites the signatures of these plies, so the whole range it may touch is copied
    // first.
    for (int i = 0; i < kPlies; i++) SavedStates[i] = gBoardState[kRootPly + i];
    SavedAge = gHashAge;
    gHashAge = 0;
    gHashFullAge = 0;
    gHashFullCount = 0;
    // 128 bytes give one usable bucket of four slots; the other 64 bytes go to alignment.
    HashSetSize(128);
    At(1);
  }

  void TearDown() override {
    // The resize leaves an empty table, so it is the size that comes back here, not entries stored
    // before the test.
    HashSetSize(16000000);
    gHashAge = SavedAge;
    gHashFullAge = 0;
    gHashFullCount = 0;
    for (int i = 0; i < kPlies; i++) gBoardState[kRootPly + i] = SavedStates[i];
    gPlyIx = SavedPlyIx;
    gRootPlyIx = SavedRootPlyIx;
  }

  // Makes the position with this signature current, Dist plies above the root.
  static void At(u64 Signature, int Dist = 0) {
    // Both indices are set together because their difference is the distance that the mate
    // adjustment uses. Dist has to stay below kPlies, or the write lands on a board state that
    // SetUp did not save.
    gRootPlyIx = kRootPly;
    gPlyIx = kRootPly + Dist;
    gBoardState[gPlyIx].Signature = Signature;
  }

  static tProbe Read() {
    tProbe p{};
    p.Hit = HashRead(p.Move, p.LowerBound, p.UpperBound, p.LowerDepth, p.UpperDepth);
    return p;
  }

  // The entry holding the current position, or null.
  static const tHashEntry* Entry() {
    // The low half of the signature is the lock kept in an entry. The scan covers the whole table
    // and compares locks alone, so with one lock in two buckets it returns the copy in the lower
    // slot. A zero lock marks an empty slot and gives null.
    u32 lock = (u32)gBoardState[gPlyIx].Signature;
    for (int i = 0; i < gHashEntries; i++)
      if (gHashTable[i].Lock == lock && lock != 0) return &gHashTable[i];
    return nullptr;
  }

  // Number of board states saved from the root on; the largest distance used by the cases is 7.
  static const int kPlies = 8;
  int SavedPlyIx = 0, SavedRootPlyIx = 0, SavedAge = 0;
  tBoardState SavedStates[kPlies];
};

// Signatures whose high halves all pick bucket 0 of a one-bucket table.
u64 Sig(u32 Low) { return ((u64)0x9E3779B9 << 32) | Low; }

// A size request and the slots it should yield: whole 64-byte buckets, less one, times four. For
// 191 bytes that is 191 / 64 = 2 buckets, less one, so 4 slots; 192 bytes give 3 - 1 = 2 buckets
// and 8 slots.
struct tSizeCase {
  int Bytes;
  int Entries;
};

TEST_F(HashTable, UsableEntriesForEachSize) {
  const tSizeCase cases[] = {
      {16000000, 999996}, {1048576, 65532}, {128, 4}, {191, 4}, {192, 8},
      // Below the minimum the table still has its one bucket.
      {127, 4}, {64, 4}, {0, 4}, {-1000, 4},
  };
  for (const tSizeCase& c : cases) {
    SCOPED_TRACE(c.Bytes);
    HashSetSize(c.Bytes);
    ASSERT_NE(gHashMemory, nullptr);
    EXPECT_EQ(gHashEntries, c.Entries);
    // The table must start on a 64-byte boundary strictly after the allocated address, and its
    // last 16-byte entry must still end inside the allocation. The bucket given up in the slot
    // count is the room for that shift.
    uintptr_t table = (uintptr_t)gHashTable;
    EXPECT_EQ(table % 64, 0u);
    EXPECT_GT(table, (uintptr_t)gHashMemory);
    // Requests under the minimum are measured against the 128 bytes that are allocated in their
    // place.
    int bytes = c.Bytes < 128 ? 128 : c.Bytes;
    EXPECT_LE(table + 16u * (unsigned)gHashEntries, (uintptr_t)gHashMemory + (unsigned)(bytes / 64 * 64));
    // The table works at once.
    At(Sig(77));
    HashWrite(MakeMove(12, 28, 3), -50, 50, 7, 10, 4);
    tProbe p = Read();
    EXPECT_TRUE(p.Hit);
    EXPECT_EQ(p.LowerBound, 7);
  }
}

TEST_F(HashTable, NewSizeStartsEmpty) {
  At(Sig(5));
  HashWrite(MakeMove(1, 2, 0), -10, 10, 0, 100, 3);
  ASSERT_TRUE(Read().Hit);
  // The same size again: even a resize that changes nothing about the dimensions has to drop the
  // entries.
  HashSetSize(128);
  EXPECT_FALSE(Read().Hit);
}

TEST_F(HashTable, MissLeavesOutputsUntouched) {
  At(Sig(5));
  // Distinct starting values, so that an output that was written or swapped with another would
  // show.
  tMove move = MakeMove(1, 2, 3);
  int lower = 11, upper = 12, lowerDepth = 13, upperDepth = 14;
  EXPECT_FALSE(HashRead(move, lower, upper, lowerDepth, upperDepth));
  EXPECT_EQ(move.All, MakeMove(1, 2, 3).All);
  EXPECT_EQ(lower, 11);
  EXPECT_EQ(upper, 12);
  EXPECT_EQ(lowerDepth, 13);
  EXPECT_EQ(upperDepth, 14);
}

// A search window with its result, and the bounds expected back. A side about which the result
// says nothing reads as -22000 or 22000 with depth 0.
struct tBoundCase {
  int Alpha, Beta, Value;
  int LowerBound, LowerDepth, UpperBound, UpperDepth;
};

TEST_F(HashTable, ValueIsClassifiedAgainstTheWindow) {
  const tBoundCase cases[] = {
      {100, 200, 100, -22000, 0, 100, 6},  // at Alpha: upper bound only
      {100, 200, 50, -22000, 0, 50, 6},
      {100, 200, 200, 200, 6, 22000, 0},   // at Beta: lower bound only
      {100, 200, 300, 300, 6, 22000, 0},
      {100, 200, 150, 150, 6, 150, 6},     // inside: exact
      {100, 101, 101, 101, 6, 22000, 0},   // null window
      {100, 101, 100, -22000, 0, 100, 6},
  };
  // Starts at 1 because a lock of zero cannot be found again.
  u32 lock = 1;
  for (const tBoundCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Alpha << " " << c.Beta << " " << c.Value);
    HashSetSize(128);
    At(Sig(lock++));
    tMove move = MakeMove(0x14, 0x34, 3);
    HashWrite(move, c.Alpha, c.Beta, c.Value, 1000, 6);
    tProbe p = Read();
    ASSERT_TRUE(p.Hit);
    EXPECT_EQ(p.Move.All, move.All);
    EXPECT_EQ(p.LowerBound, c.LowerBound);
    EXPECT_EQ(p.LowerDepth, c.LowerDepth);
    EXPECT_EQ(p.UpperBound, c.UpperBound);
    EXPECT_EQ(p.UpperDepth, c.UpperDepth);
  }
}

// A score stored at one distance from the root and read at another. An exact mate score is moved
// away from zero by WriteDist when stored and back by ReadDist when read: 20995 at distance 3 is
// kept as 20998, and at distance 5 it reads as 20993. Negative scores mirror this: -20995 is kept
// as -20998 and reads as -20997 at distance 1.
struct tMateCase {
  int Alpha, Beta, Value, WriteDist;
  int StoredLower, StoredUpper;
  int ReadDist, ReadLower, ReadUpper;
};

TEST_F(HashTable, ExactMateScoresAreStoredRelativeToTheirNode) {
  const tMateCase cases[] = {
      {-22000, 22000, 20995, 3, 20998, 20998, 5, 20993, 20993},
      {-22000, 22000, 20995, 3, 20998, 20998, 3, 20995, 20995},
      {-22000, 22000, -20995, 3, -20998, -20998, 1, -20997, -20997},
      {-22000, 22000, 20001, 0, 20001, 20001, 0, 20001, 20001},
      // Not a mate: the edges of the mate range stay as they are.
      {-22000, 22000, 20000, 3, 20000, 20000, 5, 20000, 20000},
      {-22000, 22000, -20000, 3, -20000, -20000, 5, -20000, -20000},
      // Bounds that are not exact are kept as given at any distance.
      {0, 20995, 20995, 3, 20995, 22000, 5, 20995, 22000},
      {-20995, 0, -20995, 3, -22000, -20995, 7, -22000, -20995},
  };
  u32 lock = 1;
  for (const tMateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Value << " written at " << c.WriteDist);
    HashSetSize(128);
    u64 sig = Sig(lock++);
    At(sig, c.WriteDist);
    HashWrite(tMove{0}, c.Alpha, c.Beta, c.Value, 1, 8);
    // Looks into the slot itself, since HashRead would already have undone the shift by distance.
    const tHashEntry* e = Entry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->LowerBound, c.StoredLower);
    EXPECT_EQ(e->UpperBound, c.StoredUpper);
    // The same signature at another ply stands for one position reached by paths of different
    // length.
    At(sig, c.ReadDist);
    tProbe p = Read();
    ASSERT_TRUE(p.Hit);
    EXPECT_EQ(p.LowerBound, c.ReadLower);
    EXPECT_EQ(p.UpperBound, c.ReadUpper);
  }
}

// The arguments of one HashWrite, apart from the node count.
struct tStore {
  int Alpha, Beta, Value, Depth;
  tMove Move;
};

// Two stores for one position and the entry they should leave. A new lower bound replaces the old
// when deeper, or when higher at equal depth; a new upper bound replaces when deeper, or when
// lower at whatever depth. The two sides are judged apart, so 50 at depth 5 followed by 30 at
// depth 3 leaves a lower bound of 50 above an upper bound of 30. In an update the move changes
// together with the lower bound, and a zero move leaves the stored one in place.
struct tMergeCase {
  const char* Name;
  tStore First, Second;
  int LowerBound, LowerDepth, UpperBound, UpperDepth;
  tMove Move;
};

const tMove kMoveA = MakeMove(0x01, 0x22, 0);
const tMove kMoveB = MakeMove(0x06, 0x25, 0);
const tMove kNone = {0};

TEST_F(HashTable, BoundsOfOnePositionMergeByDepthAndValue) {
  const tMergeCase cases[] = {
      {"exact, then lower exact at the same depth: upper drops only",
       {-100, 100, 50, 5, kMoveA}, {-100, 100, 30, 5, kMoveB}, 50, 5, 30, 5, kMoveA},
      {"exact, then higher exact at the same depth: lower rises only",
       {-100, 100, 30, 5, kMoveA}, {-100, 100, 50, 5, kMoveB}, 50, 5, 30, 5, kMoveB},
      {"exact, then shallower lower exact: upper drops at any depth",
       {-100, 100, 50, 5, kMoveA}, {-100, 100, 30, 3, kMoveB}, 50, 5, 30, 3, kMoveA},
      {"exact, then shallower lower upper bound",
       {-100, 100, 50, 5, kMoveA}, {30, 100, 30, 3, kMoveB}, 50, 5, 30, 3, kMoveA},
      {"shallower higher upper bound is ignored",
       {100, 200, 50, 5, kMoveA}, {100, 200, 70, 3, kMoveB}, -22000, 0, 50, 5, kMoveA},
      {"deeper upper bound replaces even when higher",
       {100, 200, 50, 5, kMoveA}, {100, 200, 70, 7, kMoveB}, -22000, 0, 70, 7, kMoveA},
      {"shallower lower bound never replaces a deeper one",
       {-100, 50, 50, 5, kMoveA}, {-100, 80, 80, 3, kMoveB}, 50, 5, 22000, 0, kMoveA},
      {"higher lower bound at the same depth replaces",
       {-100, 50, 50, 5, kMoveA}, {-100, 80, 80, 5, kMoveB}, 80, 5, 22000, 0, kMoveB},
      {"equal lower bound at the same depth keeps the move",
       {-100, 50, 50, 5, kMoveA}, {-100, 50, 50, 5, kMoveB}, 50, 5, 22000, 0, kMoveA},
      {"deeper lower bound replaces even when lower",
       {-100, 50, 50, 5, kMoveA}, {-100, 40, 40, 7, kMoveB}, 40, 7, 22000, 0, kMoveB},
      {"a replacing lower bound without a move keeps the stored move",
       {-100, 50, 50, 5, kMoveA}, {-100, 40, 40, 7, kNone}, 40, 7, 22000, 0, kMoveA},
      {"lower and upper bounds from different searches live together",
       {-100, 50, 50, 5, kMoveA}, {90, 100, 90, 4, kMoveB}, 50, 5, 90, 4, kMoveA},
  };
  u32 lock = 1;
  for (const tMergeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HashSetSize(128);
    At(Sig(lock++));
    HashWrite(c.First.Move, c.First.Alpha, c.First.Beta, c.First.Value, 100, c.First.Depth);
    HashWrite(c.Second.Move, c.Second.Alpha, c.Second.Beta, c.Second.Value, 100, c.Second.Depth);
    tProbe p = Read();
    ASSERT_TRUE(p.Hit);
    EXPECT_EQ(p.LowerBound, c.LowerBound);
    EXPECT_EQ(p.LowerDepth, c.LowerDepth);
    EXPECT_EQ(p.UpperBound, c.UpperBound);
    EXPECT_EQ(p.UpperDepth, c.UpperDepth);
    EXPECT_EQ(p.Move.All, c.Move.All);
    // The second store updated the entry instead of taking another slot.
    int copies = 0;
    // The counter has already moved on in At(), so lock - 1 is this case's position.
    for (int i = 0; i < 4; i++) copies += gHashTable[i].Lock == (u32)Sig(lock - 1);
    EXPECT_EQ(copies, 1);
  }
}

TEST_F(HashTable, UpdateKeepsTheLargerEffortWithinOneSearch) {
  At(Sig(9));
  HashWrite(kMoveA, -100, 100, 0, 5000, 3);
  // Kept in packed form, so the next check compares like with like.
  int first = Entry()->Effort;
  HashWrite(kMoveA, -100, 100, 0, 10, 3);
  EXPECT_EQ(Entry()->Effort, first);
  EXPECT_EQ(gHashFullCount, 1);

  // A later search claims the entry anew: its effort and age replace the old.
  gHashAge = 1;
  // The smaller effort wins this time because the entry's age differs from the current one. The
  // fill count restarts for the new age and then counts this entry, which gives 1 rather than 2.
  HashWrite(kMoveA, -100, 100, 0, 10, 3);
  EXPECT_EQ(Entry()->Effort, 10);
  EXPECT_EQ(Entry()->Age, 1);
  EXPECT_EQ(gHashFullAge, 1);
  EXPECT_EQ(gHashFullCount, 1);
}

// All four bits of the age count: eight searches later is another search.
TEST_F(HashTable, UpdateEightSearchesLaterClaimsTheEntryAnew) {
  At(Sig(9));
  HashWrite(kMoveA, -100, 100, 0, 5000, 3);
  // If just three bits were compared, 8 would look like 0 and the old effort of 5000 would
  // survive.
  gHashAge = 8;
  HashWrite(kMoveA, -100, 100, 0, 10, 3);
  EXPECT_EQ(Entry()->Effort, 10);
  EXPECT_EQ(Entry()->Age, 8);
  EXPECT_EQ(gHashFullAge, 8);
  EXPECT_EQ(gHashFullCount, 1);
}

// Entries of a bucket written under the given ages (-1: left empty) with the
// given node counts; then a new position is stored under CurrentAge.
struct tReplaceCase {
  const char* Name;
  int Ages[4];
  u64 Nodes[4];
  int CurrentAge;
  // Index of the slot the new entry must take. Age distance is (current - stored) & 15, and the
  // largest goes first; equal distances are settled by the smaller packed effort, then the lower
  // index. Ages 5, 3, 4, 3 under age 6 lie 1, 3, 2 and 3 back, so slots 1 and 3 tie and slot 3
  // goes with 800 nodes against 900.
  int Replaced;
};

TEST_F(HashTable, ReplacementPrefersEmptyThenStaleThenCheap) {
  const tReplaceCase cases[] = {
      {"current search: smallest effort", {0, 0, 0, 0}, {500, 100, 300, 200}, 0, 1},
      {"current search: earliest of equal efforts", {0, 0, 0, 0}, {500, 100, 300, 100}, 0, 1},
      {"counts equal once packed: the earliest", {0, 0, 0, 0}, {2049, 2048, 2050, 3000}, 0, 0},
      {"one older entry goes first", {3, 3, 2, 3}, {500, 100, 9000, 200}, 3, 2},
      {"the greatest age distance wins", {5, 3, 4, 3}, {10, 900, 10, 800}, 6, 3},
      {"ages wrap at sixteen", {15, 0, 1, 1}, {10, 10, 10, 10}, 17, 0},
      {"distance fifteen beats distance one", {1, 3, 2, 1}, {10, 900, 10, 10}, 18, 1},
      {"distance nine beats distance three", {9, 15, 15, 15}, {10, 10, 10, 10}, 18, 0},
      {"an empty slot before any entry", {5, -1, 0, 5}, {10, 10, 10, 10}, 5, 1},
      {"of several empty slots the last", {-1, 4, -1, 4}, {0, 1, 0, 1}, 9, 2},
      {"empty table: the last slot", {-1, -1, -1, -1}, {0, 0, 0, 0}, 0, 3},
  };
  for (const tReplaceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HashSetSize(128);
    for (int i = 0; i < 4; i++) {
      if (c.Ages[i] < 0) continue;
      // Filled in directly, because HashWrite picks its own slot. The locks 100 to 103 differ from
      // the new position's 7, so the store cannot be taken for an update.
      tHashEntry& e = gHashTable[i];
      e = tHashEntry{};
      e.Lock = 100 + i;
      e.Age = (u8)(c.Ages[i] & 15);
      e.Effort = (uint16_t)HashPackEffort(c.Nodes[i]);
      e.LowerBound = -22000;
      e.UpperBound = 22000;
    }
    gHashAge = c.CurrentAge;
    At(Sig(7));
    HashWrite(kMoveA, -100, 100, 0, 1, 1);
    // Checks the other three slots too: a store may disturb no more than the one it replaces.
    for (int i = 0; i < 4; i++) {
      if (i == c.Replaced) {
        EXPECT_EQ(gHashTable[i].Lock, 7u) << i;
        EXPECT_EQ(gHashTable[i].Age, c.CurrentAge & 15) << i;
      } else {
        EXPECT_EQ(gHashTable[i].Lock, c.Ages[i] < 0 ? 0u : 100u + i) << i;
      }
    }
  }
}

// A node count and its packed form. The figures match halving the count until ten bits remain and
// adding 1024 per halving: 1000000 takes ten halvings to 976, and 976 + 10 * 1024 = 11216. The
// largest count gives 56319, which still fits the 16-bit field.
struct tEffortCase {
  u64 Nodes;
  int Effort;
};

TEST(HashEffort, PacksNodeCountsLogarithmically) {
  const tEffortCase cases[] = {
      {0, 0}, {1, 1}, {1023, 1023}, {1024, 1536}, {1025, 1536}, {2047, 2047},
      {2048, 2560}, {1000000, 11216}, {UINT64_MAX, 56319},
  };
  for (const tEffortCase& c : cases) EXPECT_EQ(HashPackEffort(c.Nodes), c.Effort) << c.Nodes;
  // The order of the counts survives the packing, across every shift.
  for (int k = 10; k < 64; k++) {
    // At a power of two the shift grows by one while the remaining bits fall from 1023 to 512, so
    // the packed value must still rise: 1023 becomes 1536 at 1024.
    u64 n = (u64)1 << k;
    EXPECT_LT(HashPackEffort(n - 1), HashPackEffort(n)) << k;
    EXPECT_LE(HashPackEffort(n), HashPackEffort(n + (n >> 1))) << k;
  }
}

TEST_F(HashTable, StoredEffortIsThePackedNodeCount) {
  At(Sig(3));
  HashWrite(kMoveA, -100, 100, 0, 1000000, 2);
  EXPECT_EQ(Entry()->Effort, 11216);
}

// Claimed slots and the expected fill in thousandths, rounded to nearest: 500 of 999996 slots is
// just over half a thousandth and gives 1, while 499 gives 0.
struct tFullCase {
  int Bytes, Count, Figure;
};

TEST_F(HashTable, FillFigureInThousandths) {
  const tFullCase cases[] = {
      {16000000, 500, 1}, {16000000, 499, 0}, {128, 1, 250}, {128, 4, 1000}, {128, 0, 0},
  };
  for (const tFullCase& c : cases) {
    HashSetSize(c.Bytes);
    gHashFullCount = c.Count;
    EXPECT_EQ(HashFull(), c.Figure) << c.Bytes << " " << c.Count;
  }
}

TEST_F(HashTable, FillCountsSlotsClaimedBySearch) {
  At(Sig(1));
  HashWrite(kMoveA, -100, 100, 0, 10, 1);
  At(Sig(2));
  HashWrite(kMoveA, -100, 100, 0, 10, 1);
  // Reaches an entry that already carries the current age, so the count stays at two of four
  // slots.
  HashWrite(kMoveA, -100, 100, 5, 10, 2);  // same position, same search
  EXPECT_EQ(gHashFullCount, 2);
  EXPECT_EQ(HashFull(), 500);

  // The next search starts its own count, and an entry of the previous
  // search that it takes over counts as claimed.
  gHashAge = 1;
  At(Sig(1));
  HashWrite(kMoveA, -100, 100, 0, 10, 1);
  EXPECT_EQ(gHashFullAge, 1);
  EXPECT_EQ(gHashFullCount, 1);
  EXPECT_EQ(HashFull(), 250);
}

TEST_F(HashTable, LockOfZeroIsNeverFound) {
  // The low half is zero, which is also the lock of an empty slot, so a stored result could not be
  // told from no entry.
  At(Sig(0));
  for (int i = 0; i < 3; i++) {
    HashWrite(kMoveA, -100, 100, 10 * i, 10, 1 + i);
    EXPECT_FALSE(Read().Hit) << i;
  }
  // Other positions in the same bucket are unaffected.
  At(Sig(42));
  HashWrite(kMoveB, -100, 100, 3, 10, 1);
  EXPECT_TRUE(Read().Hit);
}

TEST_F(HashTable, PositionsAreSpreadOverBucketsByTheHighHalf) {
  HashSetSize(1048576);
  // One lock in two buckets.
  const u64 a = ((u64)4 << 32) | 1234, b = ((u64)8 << 32) | 1234;
  At(a);
  HashWrite(kMoveA, -100, 100, 11, 10, 1);
  At(b);
  HashWrite(kMoveB, -100, 100, 22, 10, 1);
  EXPECT_EQ(Read().LowerBound, 22);
  At(a);
  EXPECT_EQ(Read().LowerBound, 11);
  // Slots 4 to 7 form the second bucket, and a first store into an empty bucket takes its last
  // slot.
  EXPECT_EQ(Entry(), &gHashTable[7]);
}

// A new position starts a new generation; the entries survive it.
TEST_F(HashTable, SetUpResetsTheAgeAndKeepsTheEntries) {
  ASSERT_TRUE(SetBoard(START_FEN));
  gRootPlyIx = 0;
  HashWrite(kMoveA, -100, 100, 12, 10, 4);
  // A nonzero age, so that the reset by the next set-up can be seen.
  gHashAge = 7;
  ASSERT_TRUE(SetBoard(START_FEN));
  EXPECT_EQ(gHashAge, 0);
  tProbe p = Read();
  EXPECT_TRUE(p.Hit);
  EXPECT_EQ(p.LowerBound, 12);
  EXPECT_EQ(p.Move.All, kMoveA.All);
}

// One HashWrite call that breaks a precondition. Assertion is a regular expression matched against
// the death message, hence the escaped parentheses.
struct tWriteFault {
  int Alpha, Beta, Value, Depth;
  const char* Assertion;
};

TEST_F(HashTable, WritePreconditionsAreAsserted) {
  // Without assertions the bad calls would return normally and the death checks would fail.
  SKIP_WITHOUT_ASSERTIONS();
  const tWriteFault cases[] = {
      {10, 10, 10, 1, "Alpha < Beta"},
      {10, 5, 10, 1, "Alpha < Beta"},
      {-100, 100, 32001, 1, "\\(Value >= -32000\\) && \\(Value <= 32000\\)"},
      {-100, 100, -32001, 1, "\\(Value >= -32000\\) && \\(Value <= 32000\\)"},
      {-100, 100, 0, -1, "\\(Depth >= 0\\) && \\(Depth <= 100\\)"},
      {-100, 100, 0, 101, "\\(Depth >= 0\\) && \\(Depth <= 100\\)"},
  };
  for (const tWriteFault& c : cases)
    EXPECT_DEATH(HashWrite(kMoveA, c.Alpha, c.Beta, c.Value, 1, c.Depth), c.Assertion);
  // The extremes themselves are accepted.
  HashWrite(kMoveA, -100, 100, 32000, 1, 100);
  HashWrite(kMoveA, -100, 100, -32000, 1, 0);
}

// A failing allocation needs an allocator that refuses; the address
// sanitizer's size limit gives one, in a re-started copy of the tests.
#if defined(__SANITIZE_ADDRESS__)
class HashAllocation : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = getenv("ASAN_OPTIONS");
    SavedOptions = old ? old : "";
    // Tells an unset variable from one set to nothing, so that TearDown can restore either state.
    HadOptions = old != nullptr;
    // The added options come after the existing ones. The 64 MB limit lets the 1 MB table through
    // and refuses the 1000 MB one, and a refused request returns null instead of ending the
    // process.
    std::string options = SavedOptions + ":allocator_may_return_null=1:max_allocation_size_mb=64";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    // Only a re-started copy reads the options.
    SavedStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  void TearDown() override {
    GTEST_FLAG_SET(death_test_style, SavedStyle);
    if (HadOptions)
      setenv("ASAN_OPTIONS", SavedOptions.c_str(), 1);
    else
      unsetenv("ASAN_OPTIONS");
  }
  std::string SavedOptions, SavedStyle;
  bool HadOptions = false;
};

// The statement runs in the child, so this process keeps its own table and signature. Exit code 0
// needs both the old slot count, 65532, and the entry stored before the refused resize.
TEST_F(HashAllocation, FailedAllocationKeepsThePreviousTable) {
  EXPECT_EXIT(
      {
        HashSetSize(1048576);
        gBoardState[gPlyIx].Signature = Sig(31);
        HashWrite(kMoveA, -100, 100, 17, 10, 3);
        HashSetSize(1000 * 1048576);
        tProbe p{};
        p.Hit = HashRead(p.Move, p.LowerBound, p.UpperBound, p.LowerDepth, p.UpperDepth);
        exit(gHashEntries == 65532 && p.Hit && p.LowerBound == 17 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// With no earlier table to keep, a refused request has to end in the four-slot minimum, and that
// table must take a store and find it again.
TEST_F(HashAllocation, FailedFirstAllocationFallsBackToTheMinimum) {
  EXPECT_EXIT(
      {
        free(gHashMemory);
        gHashMemory = nullptr;
        HashSetSize(1000 * 1048576);
        gBoardState[gPlyIx].Signature = Sig(31);
        HashWrite(kMoveA, -100, 100, 17, 10, 3);
        tProbe p{};
        p.Hit = HashRead(p.Move, p.LowerBound, p.UpperBound, p.LowerDepth, p.UpperDepth);
        exit(gHashMemory != nullptr && gHashEntries == 4 && p.Hit ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
