#pragma once

// The value of the current position once captures (and, at level 0, quiet
// checks) have played out; in check every evasion is tried. QDepth is 0 for
// the call at the horizon and falls by one per level. pPv, when not null,
// receives the principal variation, which the caller frees.
int QuiescenceSearch(int QDepth, int Alpha, int Beta, int* pPv);
