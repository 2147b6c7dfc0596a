#include "position/attack_table.h"

tAttacks gAttackers[2][128];
tAttackStackEntry gAttackStack[MAX_ATTACK_STACK];
int gAttackStackIx;
