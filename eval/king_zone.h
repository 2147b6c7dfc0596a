#pragma once
#include "position/basic_types.h"

// The king zone of a king is the set of its eight neighbour squares. For a
// king on board index k and a piece on a, (gKingZoneX + 119)[k - a] tells
// whether and how that piece can reach the zone, folded into one int:
//   bits 0-1   kind (KING_ZONE_LINE, KING_ZONE_NEAR, KING_ZONE_PAIR)
//   bits 2-4   line classes of line and near entries (LINE_* bits)
//   bits 5-7   pair entries: index into KnightStepPairs
//   bits 8-10  line entries: number of squares between piece and zone
//   bit 11     KING_ZONE_KNIGHT
//   bits 12-31 line entries: signed step from the piece toward the zone
extern int gKingZoneX[2 * 119 + 1];

enum {
  KING_ZONE_LINE = 1,  // reached along a line, through the listed squares
  KING_ZONE_NEAR = 2,  // on a neighbour, or one step from one
  KING_ZONE_PAIR = 3,  // three squares along one axis, one along the other
  KING_ZONE_KIND = 3,
  KING_ZONE_KNIGHT = 0x800,
};

enum {
  LINE_DIAGONAL = 1,
  LINE_ORTHOGONAL = 2,
  LINE_QUEEN = 4,
};

// Line classes by piece type, pawn to king.
inline constexpr int LineClass[6] = {0, 0, LINE_DIAGONAL, LINE_ORTHOGONAL, LINE_QUEEN, 0};

// Pair entries: (orthogonal step, diagonal step) from the piece toward the
// king; either one taken twice lands on a neighbour.
extern const int KnightStepPairs[8][2];

// The knights that count as reaching a king's zone: bit SQ64 of the
// knight's square in the entry of the king's. These are the knight entries
// above, less a knight next to a king on the edge that reaches only
// neighbours off the board; one farther away counts as the entries say.
extern u64 gKnightZone[64];

inline int KingZoneEntry(int KingSq, int PieceSq) {
  return (gKingZoneX + 119)[KingSq - PieceSq];
}
inline int KingZoneKind(int e) { return e & KING_ZONE_KIND; }
inline int KingZoneClasses(int e) { return e >> 2; }  // LineClass values reach bit 2 only
inline int KingZonePairIx(int e) { return (e >> 5) & 7; }
inline int KingZoneBetween(int e) { return (e >> 8) & 7; }
inline int KingZoneStep(int e) { return e >> 12; }

void InitKingZone();
