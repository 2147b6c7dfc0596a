#pragma once
#include <cstdint>

#include "position/move.h"
#include "search/limits.h"

// Principal variations are singly linked lists in one fixed pool, named by
// the index of their first node; 0 is the empty list. Whoever holds a list
// frees it.
struct tPvNode {
  tMove Move;
  uint16_t Next;  // following node; 0 = end of the list
};

// Node 0 is never handed out and its Move stays 0, so the first move of the
// empty list reads as no move.
extern tPvNode gPv[MAX_PV_NODES];
extern int gPvFree;  // first node of the free list; 0 = empty

// Makes every node free.
void PvInit();

// The list Move followed by the list Index.
int PvAdd(int Index, tMove Move);

// Returns the whole list Index to the pool; 0 does nothing.
void PvFree(int Index);

// Ends the process when a node is still in use.
void PvAssertAllFree();
