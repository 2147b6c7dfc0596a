#pragma once
// The draws that both searches score as 0 before looking at any move.
#include "position/board.h"
#include "position/board_state.h"
#include "search/search_globals.h"

// No pawn, rook or queen on either side and at most one minor piece in all:
// neither side can mate.
inline bool IsInsufficientMaterial() {
  for (int color = WHITE; color <= BLACK; color++)
    if (gNrPieces[P][color] | gNrPieces[R][color] | gNrPieces[Q][color]) return false;
  return gNrPieces[N][WHITE] + gNrPieces[N][BLACK] + gNrPieces[B][WHITE] + gNrPieces[B][BLACK] <= 1;
}

// The fifty-move rule, and repetition: a position met again on the search
// path (the root included) is a draw at once, one of the game before the
// root only at its third occurrence.
inline bool IsDrawByRule() {
  const int r = CURRENT.Rule50;
  if (r <= 3) return false;
  if (r > 99) return true;
  if (gPlyIx <= 3) return false;
  const u64 signature = CURRENT.Signature;
  const int last = gPlyIx - r > 0 ? gPlyIx - r : 0;
  bool seen = false;
  for (int i = gPlyIx - 4; i >= last; i -= 2)
    if (gBoardState[i].Signature == signature) {
      if (seen || i >= gRootPlyIx) return true;
      seen = true;
    }
  return false;
}
