#pragma once
#include "position/attack_mask.h"

// Whether the capture by a piece of type Attacker of a piece of type Victim
// loses material when both sides keep recapturing on the square with their
// cheapest piece and stop as soon as stopping suits them. Ours and Theirs are
// the two attack words of the square before the capture (the capturer is in Ours).
bool IsLosingCapture(int Attacker, int Victim, tAttacks Ours, tAttacks Theirs);
