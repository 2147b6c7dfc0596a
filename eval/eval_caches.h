#pragma once

// Empties the material and pawn caches. Entry 0 gets the key 1, which no
// signature that maps to it can have, so no cleared entry is ever a hit.
void ClearEvalCaches();
