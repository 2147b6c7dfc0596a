#include "movegen/swap_off.h"

#include "position/assertion.h"
#include "position/board.h"

// The bits of each piece type in a tAttacks word, cheapest type first.
static constexpr tAttacks AttackMask[6] = {ATTACK_MASK_P, ATTACK_MASK_N, ATTACK_MASK_B,
                                           ATTACK_MASK_R, ATTACK_MASK_Q, ATTACK_MASK_K};

// Lowest bit of the word among the bits of one piece type.
static tAttacks LowestOf(tAttacks Word, int Type) {
  tAttacks bits = Word & AttackMask[Type];
  return bits & (0u - bits);
}

// First group from Group upwards in which the word has an attacker; 6 when none.
static int CheapestFrom(tAttacks Word, int Group) {
  while (Group < 6 && !(Word & AttackMask[Group])) Group++;
  return Group;
}

bool IsLosingCapture(int Attacker, int Victim, tAttacks Ours, tAttacks Theirs) {
  ASSERT(Ours & AttackMask[Attacker]);
  Ours ^= LowestOf(Ours, Attacker);

  int balance = PieceValue[Victim];
  int on_square = PieceValue[Attacker];
  int theirs = 0;
  int ours = 0;
  for (;;) {
    theirs = CheapestFrom(Theirs, theirs);
    if (theirs == 6) return false;
    balance -= on_square;
    if (balance >= 0) return false;

    ours = CheapestFrom(Ours, ours);
    if (ours == 6) return true;
    balance += PieceValue[theirs];
    if (balance < 0) return true;

    Theirs ^= LowestOf(Theirs, theirs);
    Ours ^= LowestOf(Ours, ours);
    on_square = PieceValue[ours];
  }
}
