#pragma once
#include "position/assertion.h"
#include "position/board_state.h"
#include "position/limits.h"
#include "position/move.h"

// What the move picker produces; in check every value yields all evasions.
enum tMoveGen {
  GEN_ALL_MOVES = 0,
  GEN_CAPTURES_CHECKS = 1,  // queen promotions, non-losing and e.p. captures, quiet checks
  GEN_CAPTURES = 2,         // the same without the checks
};

enum {
  MAX_MOVES = 220,  // legal moves of one position
};

// Most entries one ply's slice can hold. A side has at most 15 pieces
// besides its king (the set-up refuses more), each with at most 27 targets
// (a queen in the open), plus ten king moves: 415 pseudo-legal moves bound
// every slice: deferred captures with quiet moves, evasions, quiet checks.
#define MAX_PLY_MOVES 440

// Every ply of the deepest line may fill its slice, so the stack cannot overflow.
#define MAX_MOVE_STACK (MAX_PLY * MAX_PLY_MOVES)

// The shared move stack; gMoveIx (position/board_state.h) is its top and
// each ply owns the slice [StartIx, StartIx + NrMoves).
extern tMove gMoveStack[MAX_MOVE_STACK];

inline void PushMove(tMove Move) {
  ASSERT(gMoveIx < MAX_MOVE_STACK);
  gMoveStack[gMoveIx++] = Move;
}
