#pragma once
#include "position/basic_types.h"

// Attackers of one square by one colour, one bit per attacker kind and
// direction, cheapest kinds in the lowest bits.
typedef u32 tAttacks;

enum : u32 {
  ATTACK_MASK_P = 0xF,
  ATTACK_MASK_N = 0xFF0,
  ATTACK_MASK_B = 0xF000,
  ATTACK_MASK_R = 0xF0000,
  ATTACK_MASK_Q = 0xFF00000,
  ATTACK_MASK_K = 0x10000000,
};
