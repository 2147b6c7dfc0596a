/*
 * Regroups AttackBitDir for lookup by nibble.
 */
#include "movegen/attack_dir.h"

int gAttackDir[7][9];

void InitAttackDir() {
  // Bit 6 lands in [1][4], holding KnightDir[2].
  for (int row = 0; row < 7; row++)
    for (int i = 0; i < 4; i++) gAttackDir[row][1 << i] = AttackBitDir[4 * row + i];
}

[[maybe_unused]] static const bool gAttackDirReady = (InitAttackDir(), true);
