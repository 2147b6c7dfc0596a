/*
 * Checks the two text forms of a move, the UCI one and the hyphenated one, against literal
 * strings. The moves are built directly from squares and a type, so no test sets up a board. The
 * last test pins down how long a returned text stays valid.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/picker_helpers.h"
#include "uci/move_text.h"

namespace {

struct MoveTextCase {
  const char* from;
  const char* to;
  int type;
  const char* uci;
  const char* hyphen;
};

// Only the UCI form tells promotions apart: g7h8 as a capture and as a knight promotion both read
// "g7-h8" with the hyphen.
const MoveTextCase kCases[] = {
    {"e2", "e4", MOVE_TYPE_DOUBLE_PAWN, "e2e4", "e2-e4"},
    {"g1", "f3", MOVE_TYPE_SIMPLE, "g1f3", "g1-f3"},
    {"e3", "e4", MOVE_TYPE_SIMPLE_PAWN, "e3e4", "e3-e4"},
    {"e1", "g1", MOVE_TYPE_CASTLE, "e1g1", "e1-g1"},
    {"e1", "c1", MOVE_TYPE_CASTLE, "e1c1", "e1-c1"},
    {"e8", "g8", MOVE_TYPE_CASTLE, "e8g8", "e8-g8"},
    {"e8", "c8", MOVE_TYPE_CASTLE, "e8c8", "e8-c8"},
    {"e5", "d6", MOVE_TYPE_EN_PASSANT, "e5d6", "e5-d6"},
    {"g7", "h8", MOVE_TYPE_CAPT, "g7h8", "g7-h8"},
    {"g7", "h8", MOVE_TYPE_PROM_N, "g7h8n", "g7-h8"},
    {"e7", "e8", MOVE_TYPE_PROM_Q, "e7e8q", "e7-e8"},
    {"e7", "e8", MOVE_TYPE_PROM_R, "e7e8r", "e7-e8"},
    {"b2", "a1", MOVE_TYPE_PROM_B, "b2a1b", "b2-a1"},
    {"a1", "h8", MOVE_TYPE_SIMPLE, "a1h8", "a1-h8"},
};

TEST(MoveText, CoordinateAndHyphenForms) {
  for (const MoveTextCase& c : kCases) {
    tMove m = MakeMove(SquareOf(c.from), SquareOf(c.to), c.type);
    EXPECT_STREQ(UciMoveString(m), c.uci);
    EXPECT_STREQ(MoveString(m), c.hyphen);
  }
}

// With All zero both squares are 0, which is a1, and no promotion letter follows.
TEST(MoveText, NoMoveReadsA1A1) {
  tMove none;
  none.All = 0;
  EXPECT_STREQ(UciMoveString(none), "a1a1");
  EXPECT_STREQ(MoveString(none), "a1-a1");
}

TEST(MoveText, EachCallOverwritesTheSameBuffer) {
  const char* first = UciMoveString(MakeMove(SquareOf("e2"), SquareOf("e4"), MOVE_TYPE_DOUBLE_PAWN));
  // The copy must be taken before the next call, which overwrites the text first points to.
  std::string kept = first;
  const char* second = UciMoveString(MakeMove(SquareOf("e7"), SquareOf("e8"), MOVE_TYPE_PROM_R));
  // EXPECT_EQ on two char pointers compares addresses, not text, so this proves the buffer is
  // shared.
  EXPECT_EQ(first, second);
  EXPECT_EQ(kept, "e2e4");
  EXPECT_STREQ(first, "e7e8r");

  const char* a = MoveString(MakeMove(SquareOf("e2"), SquareOf("e4"), 0));
  const char* b = MoveString(MakeMove(SquareOf("d2"), SquareOf("d4"), 0));
  EXPECT_EQ(a, b);
  EXPECT_STREQ(a, "d2-d4");
}

}  // namespace
