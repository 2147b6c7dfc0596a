/*
 * Zeroes both evaluation caches, so later probes recompute.
 */
#include "eval/eval_caches.h"

#include <cstring>

#include "eval/material.h"
#include "eval/pawn_structure.h"

void ClearEvalCaches() {
  memset(gMatHash, 0, sizeof gMatHash);
  // Signature 0 would otherwise match a zeroed entry 0.
  gMatHash[0].Key = 1;
  memset(gPawnHash, 0, sizeof gPawnHash);
  gPawnHash[0].Key = 1;
}
