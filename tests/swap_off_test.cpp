/*
 * Checks IsLosingCapture on hand-made attack words, with no board involved. Each row gives the
 * capturing piece, its victim and the attackers of the square for both sides, and the loop
 * compares the verdict with the expected one. The capturer's own bit is part of our word.
 */
#include <gtest/gtest.h>

#include "movegen/swap_off.h"

namespace {

// One attacker bit of each kind, in the layout of tAttacks.
constexpr tAttacks kWhitePawn = 1u << 0;
constexpr tAttacks kBlackPawn = 1u << 2;
constexpr tAttacks kKnight = 1u << 4;
constexpr tAttacks kBishop = 1u << 12;
constexpr tAttacks kRook = 1u << 16;
// A second bit of the rook kind, so that two rooks can stand in one word.
constexpr tAttacks kRook2 = 1u << 18;
constexpr tAttacks kQueen = 1u << 20;
constexpr tAttacks kKing = 1u << 28;

// Piece kinds passed as attacker and victim, numbered from P = 0 to K = 5.
enum { P, N, B, R, Q, K };

struct SwapCase {
  const char* what;
  int attacker, victim;
  tAttacks ours, theirs;
  bool losing;
};

// The king rows show why support matters: against our queen alone the king may recapture, so the
// queen is lost for a pawn. With our rook behind it the king would step onto an attacked square,
// so the same capture is not losing.
const SwapCase kSwapCases[] = {
    {"rook takes knight defended by a pawn", R, N, kRook, kBlackPawn, true},
    {"the same with our bishop behind it", R, N, kRook | kBishop, kBlackPawn, true},
    {"queen takes rook defended by a rook, second rook of ours", Q, R, kQueen | kRook,
     kRook, false},
    {"bishop takes pawn defended by a pawn, our knight too", B, P, kBishop | kKnight,
     kBlackPawn, true},
    {"queen takes pawn defended by the king, our rook too", Q, P, kQueen | kRook, kKing,
     false},
    {"queen takes pawn defended by the king alone", Q, P, kQueen, kKing, true},
    {"rook takes undefended knight", R, N, kRook, 0, false},
    {"knight takes bishop defended by a pawn", N, B, kKnight, kBlackPawn, false},
    {"pawn takes queen defended by everything", P, Q, kWhitePawn,
     kBlackPawn | kKnight | kRook | kQueen, false},
    {"rook takes bishop defended by a queen, we recapture with a pawn", R, B,
     kRook | kWhitePawn, kQueen, false},
    {"queen takes knight, pawn defends, two rooks of ours behind", Q, N,
     kQueen | kRook | kRook2, kBlackPawn | kBishop, true},
    // The capturer leaves our word first: a second rook bit still recaptures.
    {"rook takes pawn defended by a knight, second rook of ours", R, P, kRook | kRook2,
     kKnight, true},
    // Our pawn, cheaper than the capturer, recaptures first; the rook is still lost for less.
    {"rook takes knight defended by pawn and knight, our pawn attacks too", R, N,
     kRook | kWhitePawn, kBlackPawn | kKnight, true},
};

TEST(SwapOff, Cases) {
  for (const SwapCase& c : kSwapCases)
    EXPECT_EQ(IsLosingCapture(c.attacker, c.victim, c.ours, c.theirs), c.losing) << c.what;
}

}  // namespace
