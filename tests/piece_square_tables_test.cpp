/*
 * Pins single table entries to known values and then checks the symmetries of the twelve piece
 * tables. White's pieces use rows 0 to 5, Black's the same numbers plus 6, with scores signed from
 * White's side.
 */
#include <gtest/gtest.h>

#include "eval/piece_square_tables.h"
#include "position/board.h"

namespace {

// Squares here run from 0 to 63, eight to a rank: "e7" gives 8 * 6 + 4 = 52.
int At(const char* Square) { return 8 * (Square[1] - '1') + (Square[0] - 'a'); }

TEST(PieceSquareTables, ValuesOnKnownSquares) {
  struct Case {
    int Piece;
    const char* Square;
    int Opening, Endgame;
  };
  const Case cases[] = {
      {N, "g1", -30, -30},         {N + 6, "g8", 30, 30},     {K, "g1", 40, -30},
      {K, "e1", 5, -10},           {K, "e4", -20, 30},        {P, "e7", 0, 8},
      {P, "d4", 20, 2},            {P + 6, "d5", -20, -2},    {R, "a7", 0, -2},
      {R, "d7", 6, 0},             {R, "e7", 6, 0},           {R, "g7", 2, 0},
      {R, "h8", -5, -2},           {R, "c8", 0, 0},           {Q, "d1", 5, -10},
      {B + 6, "c8", 12, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gPstOpening[c.Piece][At(c.Square)], c.Opening) << c.Piece << " " << c.Square;
    EXPECT_EQ(gPstEndgame[c.Piece][At(c.Square)], c.Endgame) << c.Piece << " " << c.Square;
  }
}

TEST(PieceSquareTables, BlackMirrorsWhiteNegatedAndFilesMirror) {
  for (int t = 0; t < 6; t++)
    for (int r = 0; r < 8; r++)
      for (int f = 0; f < 8; f++) {
        EXPECT_EQ(gPstOpening[t][8 * r + f] + gPstOpening[6 + t][8 * (7 - r) + f], 0);
        EXPECT_EQ(gPstEndgame[t][8 * r + f] + gPstEndgame[6 + t][8 * (7 - r) + f], 0);
        // Testing White's tables is enough, since the two sums above tie Black's to them.
        EXPECT_EQ(gPstOpening[t][8 * r + f], gPstOpening[t][8 * r + 7 - f]);
        EXPECT_EQ(gPstEndgame[t][8 * r + f], gPstEndgame[t][8 * r + 7 - f]);
      }
}

}  // namespace
