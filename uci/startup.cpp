#include "uci/startup.h"

#include <cstdlib>
#include <cstring>

#include "eval/init_tables.h"
#include "position/keys.h"
#include "uci/print.h"

// Eight rand() calls, bits 4 to 11 of each, lowest byte first.
static u64 DrawKey() {
  u64 key = 0;
  for (int k = 0; k < 8; k++) key |= (u64)((rand() >> 4) & 0xFF) << (8 * k);
  return key;
}

void InitKeys() {
  srand(0);
  for (int piece = 0; piece < 12; piece++)
    for (int sq = 0; sq < 64; sq++) gSignatureKey[piece][sq] = DrawKey();

  u64 base[8];
  for (int bit = 0; bit < 8; bit++) base[bit] = DrawKey();
  for (int v = 0; v < 256; v++) {
    u64 key = 0;
    for (int bit = 0; bit < 8; bit++)
      if (v & (1 << bit)) key ^= base[bit];
    gCastleEpKey[v] = key;
  }

  gColorKey = DrawKey();

  // The pawn and material keys are drawn from a fresh seed again.
  srand(0);
  memset(gPawnKey, 0, sizeof gPawnKey);
  static const int PawnRows[2] = {0, 6};
  for (int row : PawnRows)
    for (int sq = 0; sq < 64; sq++) gPawnKey[row][sq] = DrawKey();

  srand(0);
  for (int piece = 0; piece < 12; piece++) gMatKey[piece] = (u32)DrawKey();
  gMatKey[5] = 0;
  gMatKey[11] = 0;
}

void InitEngine() {
  InitKeys();
  InitTables();
  gSilent = 0;
}
