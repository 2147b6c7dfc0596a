#pragma once

// Scores are hundredths of a pawn from the side to move's point of view.
// Macros rather than constants: assertion reports show their values.
#define SCORE_INF 22000          // widest window, value of a missing bound
#define SCORE_MATE 21000         // mated at distance d from the root: -SCORE_MATE + d
#define SCORE_MATE_BOUND 20000   // mate scores lie strictly between this and SCORE_INF
#define SCORE_LIMIT 32000        // largest magnitude the transposition table accepts

inline bool IsMateScore(int v) {
  int a = v < 0 ? -v : v;
  return a > SCORE_MATE_BOUND && a < SCORE_INF;
}
