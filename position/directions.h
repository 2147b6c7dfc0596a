#pragma once

// Their order fixes the order of the direction bits of tAttacks.
inline constexpr int PawnCaptDir[2][2] = {{15, 17}, {-15, -17}};
inline constexpr int PawnPushDir[2] = {16, -16};
inline constexpr int KnightDir[8] = {14, 31, 33, 18, -14, -31, -33, -18};
inline constexpr int BishopDir[4] = {15, 17, -15, -17};
inline constexpr int RookDir[4] = {-1, 16, 1, -16};
inline constexpr int QueenDir[8] = {-1, 15, 16, 17, 1, -15, -16, -17};  // also the king's steps

// Rook origin and target of castling, by 2 * colour + (1 when the king goes to the g file).
inline constexpr int CastleRook[4][2] = {{0, 3}, {7, 5}, {112, 115}, {119, 117}};
inline int CastleRookIndex(int color, int KingFrom, int KingTo) {
  return 2 * color + (KingTo > KingFrom ? 1 : 0);
}
