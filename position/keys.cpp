/*
 * Storage for the signature keys, all zero until they are drawn.
 */
#include "position/keys.h"

u64 gSignatureKey[12][64];
u64 gPawnKey[12][64];
u64 gCastleEpKey[256];
u64 gColorKey;
u32 gMatKey[12];
