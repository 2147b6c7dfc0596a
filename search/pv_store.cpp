/*
 * Keeps principal variations as linked lists inside one fixed array, with the unused nodes chained
 * in a free list. Index 0 marks the end of a list and is never handed out.
 */
#include "search/pv_store.h"

#include "position/assertion.h"
#include "search/limits.h"

tPvNode gPv[MAX_PV_NODES];
int gPvFree = 0;

void PvInit() {
  for (int i = 1; i < MAX_PV_NODES - 1; i++) gPv[i].Next = (uint16_t)(i + 1);
  gPv[MAX_PV_NODES - 1].Next = 0;
  gPvFree = 1;
  PvAssertAllFree();
}

// Index becomes the tail of the new line, so freeing the returned node frees both.
int PvAdd(int Index, tMove Move) {
  ASSERT((Index >= 0) && (Index < MAX_PV_NODES));
  int n = gPvFree;
  gPvFree = gPv[n].Next;
  gPv[n].Move = Move;
  gPv[n].Next = (uint16_t)Index;
  // The last free node is never handed out.
  ASSERT(gPvFree != 0);
  return n;
}

void PvFree(int Index) {
  ASSERT((Index >= 0) && (Index < MAX_PV_NODES));
  if (Index == 0) return;
  int last = Index;
  while (gPv[last].Next != 0) last = gPv[last].Next;
  gPv[last].Next = (uint16_t)gPvFree;
  gPvFree = Index;
}

void PvAssertAllFree() {
  int n = 0;
  for (int i = gPvFree; i != 0; i = gPv[i].Next) n++;
  ASSERT(n == (MAX_PV_NODES - 1));
}
