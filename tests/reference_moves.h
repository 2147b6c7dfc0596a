#pragma once
// An independent oracle for the legal moves of the engine's current
// position: every move the piece rules allow, found on a plain copy of the
// board (gBoard, gColor and the current record's CastleEp) and kept when
// the mover's king is not attacked after it. It uses none of the engine's
// attack tables, geometry tables, piece lists or make functions.
#include <cstdint>
#include <vector>

#include "position/attack_mask.h"
#include "position/move.h"

// Moves the piece rules allow for the side to move, legal or not, with the
// engine's move types. Castling is included only when it is legal (right,
// rook on its corner, empty squares between, king's squares not attacked).
std::vector<tMove> ReferencePseudoMoves();

// Whether the pseudo move leaves the mover's king unattacked.
bool ReferenceIsLegal(tMove Move);

// Whether the move attacks the opponent's king once it is played.
bool ReferenceGivesCheck(tMove Move);

// The legal moves, in a fixed order (by origin square, then generation order).
std::vector<tMove> ReferenceLegalMoves();

// Whether color's king is attacked on the engine's board, computed by brute force.
bool ReferenceInCheck(int color);

// The attack word of square s by color as the bit table defines it: pawns
// bits 0-3, knights 4 + i at s + KnightDir[i], the nearest bishop, rook or
// queen along each direction, the king bit 28.
tAttacks ReferenceAttackers(int s, int color);

// Leaf count of the legal-move tree to Depth, made with the engine's
// DoMove and UndoNextMove and the oracle's moves.
uint64_t ReferencePerft(int Depth);
