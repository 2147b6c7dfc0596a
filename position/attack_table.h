#pragma once
#include "position/assertion.h"
#include "position/attack_mask.h"
#include "position/limits.h"

// Attackers of every occupied square by each colour, [colour][board index].
// Words of empty squares are stale and not read until a piece arrives.
extern tAttacks gAttackers[2][128];

// Every change of a word is logged, so leaving a ply restores the words exactly.
struct tAttackStackEntry {
  tAttacks* Where;
  tAttacks Old;
};
extern tAttackStackEntry gAttackStack[MAX_ATTACK_STACK];
extern int gAttackStackIx;  // entries in use

inline void AttackersToggle(tAttacks& Where, int Bits) {
  ASSERT((gAttackStackIx >= 0) && (gAttackStackIx < (MAX_ATTACK_STACK)));
  gAttackStack[gAttackStackIx].Where = &Where;
  gAttackStack[gAttackStackIx].Old = Where;
  gAttackStackIx++;
  Where ^= (tAttacks)Bits;
}

// The assigning form: logs the old value like a toggle, then stores.
inline void AttackersAssign(tAttacks& Where, tAttacks Value) {
  ASSERT((gAttackStackIx >= 0) && (gAttackStackIx < (MAX_ATTACK_STACK)));
  gAttackStack[gAttackStackIx].Where = &Where;
  gAttackStack[gAttackStackIx].Old = Where;
  gAttackStackIx++;
  Where = Value;
}

// Pops the entries above Ix, newest first.
void AttackStackUnwind(int Ix);

// Toggles p's bit (p standing on s) in color's word of every occupied square it attacks.
void AttackersToggleAttacksBy(int s, int p, int color);

// Carries each slider bit of both words of s over to the first occupied square beyond s.
void AttackersToggleThrough(int s);

// Updates the words for p of color gone from `from` to the empty square `to`;
// the board already shows the move.
void AttackersMovePiece(int from, int to, int p, int color);

// The arrival of p of color on s, already on the board: its attacks, both
// words of s from scratch, and the lines through s cut.
void AttackersArrive(int s, int p, int color);

// XORs the attackers of s into both words (callers pass zeros). Works with a king missing.
void AttackersCompute(int s, tAttacks& White, tAttacks& Black);

// Brings the words from ply's position to ply + 1's by replaying ply's CurrentMove made by color.
void DoAttackers(int Ply, int color);

// Whether color's king is attacked, from the board and lists alone. Needs both kings.
int InCheck(int color);
