#pragma once

inline constexpr char START_FEN[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Sets up the position of a FEN text (reading no further than the half-move
// clock) and resets the game state. Returns false, changing nothing, for a
// FEN that cannot be set up, with *Reason (when given) saying why.
bool SetBoard(const char* Fen, const char** Reason = nullptr);

// Places the piece of a FEN letter on 16 * rank + file, in the lists and in
// the attack tables. A blank places nothing.
void SetPiece(int file, int rank, char Letter);
