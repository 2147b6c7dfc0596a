#pragma once
#include <string>

// The colour mirror of a FEN: ranks flipped, colours swapped, the other side
// to move, castling rights and en-passant square carried over.
std::string MirrorFen(const std::string& Fen);
