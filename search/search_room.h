#pragma once
// How deep a search may go. The plies of the game and of the search share
// the per-ply records and the attack stack, and the principal variations
// of a path share one pool; a node that could overrun any of them is
// scored by its static value instead of being searched.
#include "position/attack_table.h"
#include "position/board_state.h"
#include "position/limits.h"
#include "search/limits.h"
#include "search/search_globals.h"

// Most entries one ply's attack update logs: a capturing promotion, the
// worst case, logs 66 (victim 8, lines through the square 8, the pawn's
// step 22, its removal 2 + 8, the new piece 18).
#define MAX_ATTACK_STACK_PLY 80

// Deepest node, counted from the root, that still makes moves. Every node
// of a path holds at most one variation, of at most the plies below it,
// so the pool holds all of them.
#define MAX_SEARCH_DISTANCE 128
static_assert(MAX_SEARCH_DISTANCE * (MAX_SEARCH_DISTANCE + 1) / 2 < MAX_PV_NODES - 1,
              "the variations of the deepest path must fit the pool");

// Whether the current node may make moves: a record for the child, room on
// the attack stack for this ply's update, and a variation that fits the pool.
inline bool HasRoomToSearch() {
  return gPlyIx < MAX_PLY - 1 && gPlyIx - gRootPlyIx < MAX_SEARCH_DISTANCE &&
         gAttackStackIx <= MAX_ATTACK_STACK - MAX_ATTACK_STACK_PLY;
}
