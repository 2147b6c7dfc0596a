#include <gtest/gtest.h>

#include <cstring>

#include "position/keys.h"
#include "uci/startup.h"

namespace {

// The drawing itself, pinned: a slip that keeps the relations between the
// tables (byte order, bits taken, draw order) still changes these values.
TEST(Keys, DrawnValuesArePinned) {
  InitKeys();
  EXPECT_EQ(gSignatureKey[0][0], 0x8e44cfc587863c56u);
  EXPECT_EQ(gSignatureKey[11][63], 0x4c2f5c2600d94ae5u);
  EXPECT_EQ(gCastleEpKey[1], 0x394ffffe211f9faau);
  EXPECT_EQ(gColorKey, 0x0e01485617ad7b73u);
}

TEST(Keys, CastleEpKeyIsLinearWithZeroAtZero) {
  InitKeys();
  EXPECT_EQ(gCastleEpKey[0], 0u);
  for (int a = 0; a < 256; a++)
    for (int b = 0; b < 256; b++)
      ASSERT_EQ(gCastleEpKey[a ^ b], gCastleEpKey[a] ^ gCastleEpKey[b]) << a << " " << b;
}

TEST(Keys, OnlyPawnRowsOfPawnKeysAndNoKingMaterialKeys) {
  InitKeys();
  for (int row = 0; row < 12; row++)
    for (int sq = 0; sq < 64; sq++)
      if (row != 0 && row != 6) {
        ASSERT_EQ(gPawnKey[row][sq], 0u) << row << " " << sq;
      }
  EXPECT_EQ(gMatKey[5], 0u);
  EXPECT_EQ(gMatKey[11], 0u);
}

// Re-seeding before the pawn and material keys repeats the first draws.
TEST(Keys, ReseedingRepeatsTheFirstDraws) {
  InitKeys();
  for (int sq = 0; sq < 64; sq++) {
    EXPECT_EQ(gPawnKey[0][sq], gSignatureKey[0][sq]);
    EXPECT_EQ(gPawnKey[6][sq], gSignatureKey[1][sq]);
  }
  for (int p = 0; p < 12; p++)
    if (p != 5 && p != 11) {
      EXPECT_EQ(gMatKey[p], (u32)gSignatureKey[0][p]) << p;
    }
}

TEST(Keys, KeysAreDistinctAndRepeatable) {
  InitKeys();
  u64 sig[12][64], pawn[12][64], ce[256], color = gColorKey;
  u32 mat[12];
  memcpy(sig, gSignatureKey, sizeof sig);
  memcpy(pawn, gPawnKey, sizeof pawn);
  memcpy(ce, gCastleEpKey, sizeof ce);
  memcpy(mat, gMatKey, sizeof mat);
  InitKeys();
  EXPECT_EQ(memcmp(sig, gSignatureKey, sizeof sig), 0);
  EXPECT_EQ(memcmp(pawn, gPawnKey, sizeof pawn), 0);
  EXPECT_EQ(memcmp(ce, gCastleEpKey, sizeof ce), 0);
  EXPECT_EQ(memcmp(mat, gMatKey, sizeof mat), 0);
  EXPECT_EQ(color, gColorKey);
  // Keys that collide would make distinct positions look alike.
  for (int i = 0; i < 12 * 64; i++)
    for (int j = i + 1; j < 12 * 64; j++)
      ASSERT_NE(sig[i / 64][i % 64], sig[j / 64][j % 64]);
  EXPECT_NE(color, 0u);
}

}  // namespace
