#include "movegen/attack_dir.h"

#include "position/assertion.h"
#include "position/board.h"
#include "position/directions.h"

int gAttackDir[7][9];

void InitAttackDir() {
  static const int* const Rows[7] = {&PawnCaptDir[0][0], &KnightDir[0], &KnightDir[4],
                                     &BishopDir[0],      &RookDir[0],   &QueenDir[0],
                                     &QueenDir[4]};
  for (int row = 0; row < 7; row++)
    for (int i = 0; i < 4; i++) gAttackDir[row][1 << i] = Rows[row][i];
}

[[maybe_unused]] static const bool gAttackDirReady = (InitAttackDir(), true);

int AttackToSquare(tAttacks Attacker, int AttackedSquare) {
  ASSERT(IS_PIECE(gBoard[AttackedSquare]));
  ASSERT(Attacker != 0 && (Attacker & (Attacker - 1)) == 0);
  if (Attacker & ATTACK_MASK_P) return AttackedSquare - gAttackDir[0][Attacker];
  if (Attacker & 0xF0) return AttackedSquare + gAttackDir[1][Attacker >> 4];
  if (Attacker & 0xF00) return AttackedSquare + gAttackDir[2][Attacker >> 8];
  // Sliders: rows 3 to 6 serve the bishop, rook and the two queen nibbles.
  for (int row = 3; row < 7; row++) {
    const tAttacks nibble = (Attacker >> (4 * row)) & 0xF;
    // The words hold only the nearest piece of a line.
    if (nibble) return LineEnd(AttackedSquare, gAttackDir[row][nibble]);
  }
  ASSERT(Attacker & ATTACK_MASK_K);
  return gSquare[KING_SLOT][gColor];
}
