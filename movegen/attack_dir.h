#pragma once
#include "position/attack_mask.h"

// Direction of every attacker bit, [group of four bits][the bit's value within
// its nibble]: pawn offsets, knight jumps, then the slider directions.
extern int gAttackDir[7][9];

// Fills gAttackDir; runs once before main, as a static initialiser.
void InitAttackDir();

// The square of the piece that the single bit Attacker of a word of
// AttackedSquare stands for; the king bit names the side to move's king.
int AttackToSquare(tAttacks Attacker, int AttackedSquare);
