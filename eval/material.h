#pragma once
#include "position/basic_types.h"

// Material cache, keyed by the whole material signature. It depends on the
// piece counts alone, so it is never cleared after start-up.
struct tMatHashEntry {
  u32 Key;
  int Score;  // MatEval's result, White minus Black
  int Phase;  // 0 (kings and pawns) to 100 (full material)
};

#define MAT_HASH_SIZE 1024
extern tMatHashEntry gMatHash[MAT_HASH_SIZE];

// Material balance White minus Black of the piece counts; writes the game phase.
int MatEval(int& Phase);
