#pragma once
// Whole-position comparisons and from-scratch checks for property tests.
#include <string>

#include "position/attack_mask.h"
#include "position/board.h"
#include "position/board_state.h"

// Everything that taking a move back must restore exactly.
struct tPositionSnapshot {
  int Board[BOARD_CELLS];
  int Square[NR_SLOTS + 1][2];
  int NrPieces[6][2];
  int Index[128];  // gIndex of occupied squares; -2 for the others, whose entries are stale
  int IndexStackIx;
  int IndexStack[MAX_INDEX_STACK];  // entries below the top; the rest 0
  tAttacks Attackers[2][128];       // stale words of empty squares included
  int AttackStackIx;
  int PlyIx, MoveIx, Color;
  tBoardState Record;  // the current record
};

tPositionSnapshot TakeSnapshot();

// What differs, one line per field; empty when the two are equal. Of the
// record only the fields a take-back must keep are compared (not
// CurrentMove and Captured, which name the move just taken back).
std::string SnapshotDifference(const tPositionSnapshot& Before, const tPositionSnapshot& After);

// Where the current position disagrees with a recomputation from scratch:
// board and lists in step, signatures, piece-square sums, the check flag,
// the castling rights backed by king and rook, and (when the current ply's
// words are valid) the attack words of every occupied square. Empty when all agree.
std::string IncrementalStateErrors();
