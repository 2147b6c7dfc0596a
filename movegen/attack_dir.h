#pragma once
#include <array>
#include <bit>

#include "position/assertion.h"
#include "position/attack_mask.h"
#include "position/board.h"
#include "position/directions.h"

// Direction of each attacker bit below the king's, by bit index: pawn
// offsets, knight jumps, then the slider directions.
inline constexpr std::array<int, 28> AttackBitDir = [] {
  std::array<int, 28> d{};
  for (int i = 0; i < 4; i++) {
    d[i] = PawnCaptDir[i >> 1][i & 1];
    d[12 + i] = BishopDir[i];
    d[16 + i] = RookDir[i];
  }
  for (int i = 0; i < 8; i++) {
    d[4 + i] = KnightDir[i];
    d[20 + i] = QueenDir[i];
  }
  return d;
}();

// The same directions by [group of four bits][the bit's value within its nibble].
extern int gAttackDir[7][9];

// Fills gAttackDir; runs once before main, as a static initialiser.
void InitAttackDir();

// The square of the piece that the single bit Attacker of a word of
// AttackedSquare stands for; the king bit names the side to move's king.
// Inline: the capture stages call it for every capture they hand out.
inline int AttackToSquare(tAttacks Attacker, int AttackedSquare) {
  ASSERT(IS_PIECE(gBoard[AttackedSquare]));
  ASSERT(Attacker != 0 && (Attacker & (Attacker - 1)) == 0);
  const int bit = std::countr_zero(Attacker);
  if (bit < 4) return AttackedSquare - AttackBitDir[bit];
  if (bit < 12) return AttackedSquare + AttackBitDir[bit];
  // The words hold only the nearest piece of a line.
  if (bit < 28) return LineEnd(AttackedSquare, AttackBitDir[bit]);
  ASSERT(Attacker & ATTACK_MASK_K);
  return gSquare[KING_SLOT][gColor];
}
