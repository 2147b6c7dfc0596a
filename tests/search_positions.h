#pragma once
// Positions the search tests share, each chosen for one property.

inline constexpr char kKiwipete[] =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
// A quiet middlegame in which the picker's first move is not the best.
inline constexpr char kMiddleGame[] =
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";
// Ra8 mates, a quiet move somewhere in the list.
inline constexpr char kMateInOne[] = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1";
// Ra6 bxa6 b7 mates.
inline constexpr char kMateInTwo[] = "kbK5/pp6/1P6/8/8/8/8/R7 w - - 0 1";
// The position after Ra8 mate, and a stalemate by a queen.
inline constexpr char kMated[] = "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1";
inline constexpr char kStalemated[] = "7k/5Q2/8/8/8/8/8/6K1 b - - 0 1";
// In check with h1g2 the only move.
inline constexpr char kOnlyMove[] = "6k1/8/8/8/8/8/7P/r6K w - - 0 1";
// King and knight against king: a draw by material.
inline constexpr char kKnightOnly[] = "8/8/3k4/8/8/2N5/8/4K3 w - - 0 1";
