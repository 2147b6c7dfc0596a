#pragma once

// A FEN text as read and checked, before anything of the engine's position changes.
struct tFenPosition {
  char Letter[8][8];  // [rank][file]: the FEN piece letter, 0 when empty
  int Color;
  int CastleEp;
  int Rule50;
};

// Reads the placement, side, castling, en-passant and clock fields (faults
// after the side letter end the reading, keeping what was read). Returns
// false for a FEN that cannot be set up: a faulty placement or side field,
// an e.p. square on the wrong rank, or a position the piece lists and the
// move picker cannot hold; *Reason (when given) then says why, in a few
// words. Castling rights without their king and rook, and an e.p. square
// without its double-pushed pawn, are dropped.
bool ReadFen(const char* Fen, tFenPosition& Out, const char** Reason = nullptr);
