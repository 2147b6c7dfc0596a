#pragma once
#include "position/basic_types.h"
#include "position/limits.h"

// The mailbox board, piece codes and piece lists.

enum { WHITE = 0, BLACK = 1 };

// Piece types: the low three bits of a piece code.
enum { P = 0, N = 1, B = 2, R = 3, Q = 4, K = 5 };

// Cell contents other than pieces. EDGE has no kind bits, so it never counts as a piece.
enum { EMPTY = 0, EDGE = 6 };

// Piece code: bits 0-2 type, bits 4-7 the castling rights that survive when
// the piece moves or is taken, bits 8-17 one kind bit per kind and colour
// (White even, Black odd; a queen carries the rook and the bishop bits).
enum {
  WHITE_PAWN = 0x100F0,
  WHITE_KNIGHT = 0x40F1,
  WHITE_BISHOP = 0x10F2,
  WHITE_ROOK_LONG = 0x4E3,   // set up on a1: clears White's long castling
  WHITE_ROOK_SHORT = 0x4B3,  // set up on h1: clears White's short castling
  WHITE_ROOK = 0x4F3,        // anywhere else and promoted: clears nothing
  WHITE_QUEEN = 0x14F4,
  WHITE_KING = 0x1A5,
  BLACK_PAWN = 0x200F0,
  BLACK_KNIGHT = 0x80F1,
  BLACK_BISHOP = 0x20F2,
  BLACK_ROOK_LONG = 0x8D3,   // set up on a8
  BLACK_ROOK_SHORT = 0x873,  // set up on h8
  BLACK_ROOK = 0x8F3,
  BLACK_QUEEN = 0x28F4,
  BLACK_KING = 0x255,
};

// Codes of pieces created other than by the set-up (promotions, the pawn
// taken en passant), by [type][colour].
inline constexpr int PieceCode[6][2] = {
    {WHITE_PAWN, BLACK_PAWN},     {WHITE_KNIGHT, BLACK_KNIGHT}, {WHITE_BISHOP, BLACK_BISHOP},
    {WHITE_ROOK, BLACK_ROOK},     {WHITE_QUEEN, BLACK_QUEEN},   {WHITE_KING, BLACK_KING},
};

// Masks. Each MASK_ONLINE_ value is Black's kind bit; shifted right by one it is White's.
enum {
  PIECE_MASK = 0x3FF00,
  MASK_ONLINE_P = 0x20000,
  MASK_ONLINE_N = 0x8000,
  MASK_ONLINE_B = 0x2000,
  MASK_ONLINE_R = 0x800,
  MASK_ONLINE_Q = 0x2800,
  MASK_ONLINE_K = 0x200,
  MASK_WHITE = 0x15500,
  MASK_BLACK = 0x2AA00,
};

// CastleEp byte: castling rights in the high nibble, the en-passant file below.
enum {
  CASTLE_WHITE_LONG = 0x10,
  CASTLE_BLACK_LONG = 0x20,
  CASTLE_WHITE_SHORT = 0x40,
  CASTLE_BLACK_SHORT = 0x80,
  CASTLE_MASK = 0xF0,
  EP_VALID = 0x08,
  EP_FILE = 0x07,
};

inline constexpr int PieceValue[6] = {1, 3, 3, 5, 9, 1000};

// Macros, so that assertion reports show what was computed.
#define SQ64(s) ((s) - (((s) >> 1) & 0x38))
#define PIECE_INDEX(p) (((p) & 7) + (((p) & MASK_BLACK) ? 6 : 0))
#define IS_PIECE(p) ((p) & PIECE_MASK)
#define IS_PAWN(p) (((p) & (MASK_ONLINE_P | (MASK_ONLINE_P >> 1))) != 0)
#define IS_EMPTY(c) ((c) == EMPTY)

// The board: 194 cells, origin 33 cells in, so a knight jump from any square stays inside.
enum { BOARD_CELLS = 194 };
extern int gBoardX[BOARD_CELLS];
#define gBoard (gBoardX + (2 * 16 + 1))

extern int gColor;  // side to move

// Piece lists: slot type * 16 + j holds the square of the j-th piece of that
// type and colour, -1 ends a list; the king lives in slot 80 (81 stays -1).
#define NR_SLOTS (5 * 16 + 2)
enum { KING_SLOT = 5 * 16 };
extern int gSquareX[NR_SLOTS + 1][2];
#define gSquare (gSquareX + 1)

// Reverse index: the slot of the piece on each occupied square, for s = -1 .. 128.
extern int gIndexX[130];
#define gIndex (gIndexX + 1)

extern int gNrPieces[6][2];  // by type and colour, kings included

// Slots freed by removals, so undos restore the exact list order.
extern int gIndexStack[MAX_INDEX_STACK];
extern int gIndexStackIx;
enum { INDEX_STACK_FILL = 126 };  // outside the slot range

inline bool IsOnBoard(int s) { return (s & 0x88) == 0; }
inline int ColorOf(int p) { return (p & MASK_BLACK) ? BLACK : WHITE; }
inline bool IsOwnPiece(int p) { return ((p >> gColor) & MASK_WHITE) != 0; }
inline bool IsEnemyPiece(int p) { return ((p << gColor) & MASK_BLACK) != 0; }

// Rank of s as color sees it: 0 its first rank, 6 the last before promotion.
inline int RelativeRank(int s, int color) { return color == WHITE ? s >> 4 : 7 - (s >> 4); }
inline bool IsBackRank(int s) { return (s >> 4) == 0 || (s >> 4) == 7; }

// The first cell from s in direction d that is not empty: a piece or EDGE.
inline int LineEnd(int s, int d) {
  int t = s + d;
  while (gBoard[t] == EMPTY) t += d;
  return t;
}

// A rook carries one of three codes per colour; this recognises all of them.
inline bool IsRook(int p, int color) {
  return (p & ~CASTLE_MASK) == ((MASK_ONLINE_R >> (color ^ 1)) | R);
}
