#pragma once
// Appending generated moves of the side to move to the move stack.
#include "movegen/move_gen.h"
#include "position/assertion.h"
#include "position/board.h"

// The gOnLine bit that a piece of each type needs for a square difference.
inline constexpr int OnLineMask[6] = {MASK_ONLINE_P, MASK_ONLINE_N, MASK_ONLINE_B,
                                      MASK_ONLINE_R, MASK_ONLINE_Q, MASK_ONLINE_K};

// A quiet move of a piece; pawns have move types of their own.
inline void PushPieceMove(int From, int To) {
  ASSERT(!IS_PAWN(gBoard[From]));
  PushMove(MakeMove(From, To, MOVE_TYPE_SIMPLE));
}

// Every empty square from From in direction d, up to the first piece or the edge.
inline void PushSlide(int From, int d) {
  for (int to = From + d; gBoard[to] == EMPTY; to += d) PushPieceMove(From, to);
}

// The promotions from FirstType (a MOVE_TYPE_PROM_ value) down to the knight.
inline void PushPromotions(int From, int To, int FirstType) {
  for (int type = FirstType; type <= MOVE_TYPE_PROM_N; type++) PushMove(MakeMove(From, To, type));
}
