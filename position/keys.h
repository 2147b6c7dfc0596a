#pragma once
#include "position/basic_types.h"

// Signature keys, drawn once at start-up and only read afterwards.
extern u64 gSignatureKey[12][64];  // [PIECE_INDEX][SQ64]
extern u64 gPawnKey[12][64];       // only the pawn rows (0 and 6) are non-zero
extern u64 gCastleEpKey[256];      // linear under XOR in the CastleEp byte
extern u64 gColorKey;              // toggled when Black is to move
extern u32 gMatKey[12];            // kings (5 and 11) are 0
