#pragma once

// What the move picker produces; in check every value yields all evasions.
enum tMoveGen {
  GEN_ALL_MOVES = 0,
  GEN_CAPTURES_CHECKS = 1,  // queen promotions, non-losing and e.p. captures, quiet checks
  GEN_CAPTURES = 2,         // the same without the checks
};

enum {
  MAX_MOVES = 220,          // legal moves of one position
  MAX_MOVE_STACK = 2000,
};
