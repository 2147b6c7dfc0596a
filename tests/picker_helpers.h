#pragma once
// Small helpers for the move generation tests: run the picker of the
// current ply to its end and read what it produced.
#include <string>
#include <vector>

#include "movegen/move_gen.h"
#include "position/move.h"
#include "tests/position_checks.h"

// Every move NextMove hands out at the current ply, each taken back at
// once: PickAll resets the picker first, PickRest goes on from where it is.
std::vector<tMove> PickAll(tMoveGen MoveGen);
std::vector<tMove> PickRest(tMoveGen MoveGen);

// The same as coordinate texts, joined by blanks ("e2e4 d2d4").
std::string PickAllText(tMoveGen MoveGen);

// Coordinate texts of moves, joined by blanks.
std::string MovesText(const std::vector<tMove>& Moves);

// The move words, sorted, for comparing sets of moves.
std::vector<u32> Words(const std::vector<tMove>& Moves);
bool HasDuplicates(const std::vector<tMove>& Moves);

// Every mode of the current ply's picker against the brute-force generator:
// all legal moves, each once; in check every mode gives them all; outside
// check the capture modes give the captures that the swap-off test keeps
// (and queen promotions, e.p. captures), the checking mode then the quiet
// checks in addition, after the same captures in the same order. A
// description of what disagrees; empty when all agree.
std::string PickerModeErrors();

// What the position lost or gained since Before, once the current ply's
// picker is reset: its list stays on the move stack until then.
std::string ChangeSince(const tPositionSnapshot& Before);

// The board index of a square name ("e4").
int SquareOf(const char* Text);

// A move given by its squares ("e2e4") and type, legal in the position or not.
tMove MoveOf(const char* Text, int Type);
