#include "movegen/swap_off.h"

#include <bit>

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

// Bits of a word that stand for attackers.
static constexpr tAttacks AllAttackers = (ATTACK_MASK_K << 1) - 1;

// Piece type of each bit of a word; the bits above the king's are masked off.
static constexpr u8 BitType[32] = {P, P, P, P, N, N, N, N, N, N, N, N, B, B, B, B,
                                   R, R, R, R, Q, Q, Q, Q, Q, Q, Q, Q, K, K, K, K};

// Value of the cheapest attacker in a word that is not 0.
static int CheapestValue(tAttacks Word) { return PieceValue[BitType[std::countr_zero(Word)]]; }

// Each side recaptures with its cheapest piece. Once the capturer has left our
// word, the cheapest piece of a word is its lowest bit, so each exchange
// clears the lowest bit.
bool IsLosingCapture(int Attacker, int Victim, tAttacks Ours, tAttacks Theirs) {
  ASSERT(Ours & AttackMask[Attacker]);
  Ours = (Ours ^ LowestOf(Ours, Attacker)) & AllAttackers;
  Theirs &= AllAttackers;

  int balance = PieceValue[Victim];
  int on_square = PieceValue[Attacker];
  for (;;) {
    if (!Theirs) return false;
    balance -= on_square;
    if (balance >= 0) return false;

    if (!Ours) return true;
    balance += CheapestValue(Theirs);
    if (balance < 0) return true;

    Theirs &= Theirs - 1;
    on_square = CheapestValue(Ours);
    Ours &= Ours - 1;
  }
}
