/*
 * Computes the position, pawn and material signatures from scratch, which gives set-up its root
 * values and the assertions a reference for the incrementally kept ones.
 */
#include "position/assertion.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/keys.h"

u64 GetSignature(int Ply) {
  u64 sig = 0;
  for (int s = 0; s < 120; s++)
    if (IS_PIECE(gBoard[s])) {
      ASSERT((SQ64(s) >= 0) && (SQ64(s) < 64));
      sig ^= gSignatureKey[PIECE_INDEX(gBoard[s])][SQ64(s)];
    }
  // Castling and en passant come from the record of Ply, but the side to move is the current
  // gColor, so gColor must already be switched when the next ply is checked.
  sig ^= gCastleEpKey[gBoardState[Ply].CastleEp];
  if (gColor == BLACK) sig ^= gColorKey;
  return sig;
}

u64 GetPawnSignature() {
  u64 sig = 0;
  for (int s = 0; s < 120; s++)
    if (gBoard[s] & (MASK_ONLINE_P | (MASK_ONLINE_P >> 1))) {
      ASSERT((SQ64(s) >= 0) && (SQ64(s) < 64));
      ASSERT(IS_PIECE(gBoard[s]));
      sig ^= gPawnKey[PIECE_INDEX(gBoard[s])][SQ64(s)];
    }
  return sig;
}

u32 GetMatSignature() {
  u32 sig = 0;
  for (int type = P; type <= Q; type++)
    for (int color = WHITE; color <= BLACK; color++)
      sig += (u32)gNrPieces[type][color] * gMatKey[type + 6 * color];
  return sig;
}
