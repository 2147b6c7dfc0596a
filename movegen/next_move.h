#pragma once
#include "movegen/move_gen.h"
#include "position/board_state.h"
#include "position/move.h"

// Where the picker of a ply resumes at its next call.
enum {
  MOVE_STATE_CAPT_Q = 0,
  MOVE_STATE_CAPT_R = 1,
  MOVE_STATE_CAPT_NB = 2,
  MOVE_STATE_CAPT_P = 3,
  MOVE_STATE_EVASION_CAPT = 4,
  MOVE_STATE_LIST = 5,
  MOVE_STATE_PREPARE = 6,
  MOVE_STATE_KILLER_2 = 7,
  MOVE_STATE_KILLER_1 = 8,
  MOVE_STATE_PROMOTION = 9,
  MOVE_STATE_EN_PASSANT_1 = 10,
  MOVE_STATE_EN_PASSANT_2 = 11,
  MOVE_STATE_FIRST_MOVE = 12,
  MOVE_STATE_EVASION_LIST = 13,
};

// Resets the picker of the current ply; every user does this before the first
// NextMove. Inline: every node of the search starts with it.
inline void PrepareNextMove() {
  tBoardState& cur = CURRENT;
  gMoveIx = cur.StartIx;
  cur.MoveState = MOVE_STATE_PREPARE;
  cur.FirstMove.All = 0;
  cur.NrMoves = 0;
}

// Registers the move to try before all others (hash move, internal deepening).
void SetFirstMove(tMove& Move);

// The next legal move of the current ply in search order, made on the board
// with the child ply entered; the caller takes it back with UndoNextMove
// before the next call. False when the ply has no further move, with nothing
// made; Move is work space and means nothing then.
bool NextMove(tMoveGen MoveGen, tMove& Move);

// After Move was made: whether the king of color is attacked. One walk along
// one line, except in check, for en passant and for king moves.
bool MoveLeavesKingInCheck(tMove Move, int color);
