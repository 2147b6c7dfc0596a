#pragma once
#include "position/basic_types.h"

// A move in one 32-bit word: byte 0 target, byte 1 origin, byte 2 type,
// byte 3 zero. All == 0 is "no move".
union tMove {
  u32 All;
  struct {
    u8 To;
    u8 From;
    u8 Type;
    u8 Zero;
  };
};
static_assert(sizeof(tMove) == 4, "tMove must pack into one word");

enum {
  MOVE_TYPE_SIMPLE = 0,       // quiet move of a piece other than a pawn
  MOVE_TYPE_SIMPLE_PAWN = 1,  // single pawn push
  MOVE_TYPE_CASTLE = 2,       // the king's two-square move
  MOVE_TYPE_DOUBLE_PAWN = 3,
  MOVE_TYPE_CAPT = 4,         // types from here up are not quiet
  MOVE_TYPE_EN_PASSANT = 5,
  MOVE_TYPE_PROM_Q = 6,
  MOVE_TYPE_PROM_R = 7,
  MOVE_TYPE_PROM_B = 8,
  MOVE_TYPE_PROM_N = 9,
};

// The pawn taken en passant stands on the capturer's rank and the target's file.
inline int EnPassantVictimSquare(tMove Move) { return (Move.From & ~15) | (Move.To & 7); }

inline tMove MakeMove(int From, int To, int Type) {
  tMove m;
  m.All = (u32)To | ((u32)From << 8) | ((u32)Type << 16);
  return m;
}
