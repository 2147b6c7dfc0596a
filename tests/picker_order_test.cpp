// The order in which the picker hands out the moves of a position: first
// move, queen promotions, captures by victim and attacker, en passant,
// killers, the list; evasions in check; quiet checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movegen/next_move.h"
#include "position/board_state.h"
#include "position/set_board.h"
#include "search/history.h"
#include "tests/picker_helpers.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"

namespace {

// A move word of zero stands for no move; the test loop checks for it before it sets a first move.
const tMove kNone = {0};

// One position and the exact sequence the picker must give for it. The last three fields default
// to no move, so a row names them only when they matter. They are filled by position, which is why
// a row with nothing but a first move passes kNone twice before it.
struct tOrderCase {
  const char* What;
  const char* Fen;
  tMoveGen Mode;
  // An empty text means that the mode must hand out nothing at all.
  const char* Expected;  // every move handed out, in order
  tMove Killer1 = kNone;
  tMove Killer2 = kNone;
  tMove First = kNone;
};

// Three rows expect this sequence: the plain one and the two whose first move or killers do not
// fit the position. Those must leave the order just as if none had been given.
const char* const kStartMoves =
    "b1c3 b1a3 g1h3 g1f3 a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 g2g3 "
    "g2g4 h2h3 h2h4";

// Rows that share a position show what a mode or a killer changes. In the interposition rows the
// bishop on a5 checks the king on e1 through d2, c3 and b4, so the blocks come as b1d2 d8d2, then
// c2c3 b1c3, then b2b4 h4b4. With h4b4 as first killer in capture mode, that move goes to the
// front and the five before it shift back by one in unchanged order. The refused en passant
// capture b5c6 would take both pawns off the fifth rank and open the line from the rook on h5 to
// the king on a5.
const tOrderCase kOrderCases[] = {
    {"start position: knights in list order, then each pawn's single and double push", START_FEN,
     GEN_ALL_MOVES, kStartMoves},
    {"a first move comes first and only once", START_FEN, GEN_ALL_MOVES,
     "g1f3 b1c3 b1a3 g1h3 a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 g2g3 "
     "g2g4 h2h3 h2h4",
     kNone, kNone, MoveOf("g1f3", MOVE_TYPE_SIMPLE)},
    {"a first move that does not fit the position is not tried", START_FEN, GEN_ALL_MOVES,
     kStartMoves, kNone, kNone, MoveOf("e2e5", MOVE_TYPE_SIMPLE_PAWN)},
    {"killers come after the captures and are not repeated", START_FEN, GEN_ALL_MOVES,
     "e2e4 g1f3 b1c3 b1a3 g1h3 a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 f2f3 f2f4 g2g3 "
     "g2g4 h2h3 h2h4",
     MoveOf("e2e4", MOVE_TYPE_DOUBLE_PAWN), MoveOf("g1f3", MOVE_TYPE_SIMPLE)},
    {"a killer that does not fit the position is not tried", START_FEN, GEN_ALL_MOVES, kStartMoves,
     MoveOf("e7e5", MOVE_TYPE_DOUBLE_PAWN), MoveOf("b1d2", MOVE_TYPE_SIMPLE)},
    {"queen promotions by value of the victim, the push last",
     "rn2kb1n/1P4P1/8/8/8/8/8/4K3 w - - 0 1", GEN_CAPTURES, "b7a8q g7f8q g7h8q g7g8q"},
    {"under-promotions come with the quiet moves: lower diagonal, higher, straight",
     "3r1r1k/4P3/8/8/8/8/8/K7 w - - 0 1", GEN_ALL_MOVES,
     "e7d8q e7f8q e7e8q e7d8r e7d8b e7d8n e7f8r e7f8b e7f8n e7e8r e7e8b e7e8n a1b1 a1b2 a1a2"},
    {"queens before rooks, the cheapest attacker first", "7k/8/8/1r1q4/P3PN2/8/8/7K w - - 0 1",
     GEN_CAPTURES, "e4d5 f4d5 a4b5"},
    {"a losing capture comes after the killers, ahead of the quiet moves",
     "7k/4p3/3n4/8/8/8/8/3R3K w - - 0 1", GEN_ALL_MOVES,
     "h1g1 d1d2 d1d6 d1c1 d1b1 d1a1 d1d3 d1d4 d1d5 d1e1 d1f1 d1g1 h1h2 h1g2",
     MoveOf("h1g1", MOVE_TYPE_SIMPLE), MoveOf("d1d2", MOVE_TYPE_SIMPLE)},
    {"a losing capture never comes in the capture mode", "7k/4p3/3n4/8/8/8/8/3R3K w - - 0 1",
     GEN_CAPTURES, ""},
    {"knight takes a defended bishop: equal values, no swap-off test",
     "7k/8/4p3/3b4/8/4N3/8/K7 w - - 0 1", GEN_CAPTURES, "e3d5"},
    {"rook takes an undefended knight", "7k/8/8/3n4/8/8/8/K2R4 w - - 0 1", GEN_CAPTURES, "d1d5"},
    {"en passant from the lower file first", "4k3/8/8/3PpP2/8/8/8/4K3 w - e6 0 1", GEN_CAPTURES,
     "d5e6 f5e6"},
    {"en passant that opens the rank to our king is refused", "8/8/8/KPp4r/8/8/8/4k3 w - c6 0 1",
     GEN_CAPTURES, ""},
    {"a pinned rook moves along the pin only", "4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", GEN_ALL_MOVES,
     "e2e7 e2e3 e2e4 e2e5 e2e6 e1f1 e1f2 e1d2 e1d1"},
    {"the king does not step onto attacked squares", "4k3/8/8/8/8/5b2/8/4K3 w - - 0 1",
     GEN_ALL_MOVES, "e1f1 e1f2 e1d2"},
    {"mated: nothing, in every mode",
     "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", GEN_ALL_MOVES, ""},
    {"quiet checks in the order found, killers not skipped", "4k3/8/8/1N6/8/8/8/K7 w - - 0 1",
     GEN_CAPTURES_CHECKS, "b5d6 b5c7", MoveOf("b5c7", MOVE_TYPE_SIMPLE)},

    // In check.
    {"double check without escape", "7k/8/8/8/8/8/5nPP/4r2K w - - 0 1", GEN_ALL_MOVES, ""},
    {"double check without escape, capture mode", "7k/8/8/8/8/8/5nPP/4r2K w - - 0 1", GEN_CAPTURES,
     ""},
    {"double check: the king takes the undefended rook before its quiet steps",
     "4k3/8/8/8/1b6/8/4r3/4K3 w - - 0 1", GEN_ALL_MOVES, "e1e2 e1f1 e1d1"},
    {"double check, capture mode: the first killer plays no part",
     "4k3/8/8/8/1b6/8/4r3/4K3 w - - 0 1", GEN_CAPTURES, "e1e2 e1f1 e1d1",
     MoveOf("e1d1", MOVE_TYPE_SIMPLE)},
    {"double check: king captures by descending victim value, the pawn in step order",
     "7k/8/8/3q4/3K4/2rPpn2/8/8 w - - 0 1", GEN_ALL_MOVES, "d4d5 d4c3 d4e3"},
    {"knight check: captures pawns first, then king moves only",
     "4k3/8/8/8/8/3n4/2P1P3/3QK3 w - - 0 1", GEN_ALL_MOVES, "e2d3 c2d3 d1d3 e1f1 e1d2",
     MoveOf("e1d2", MOVE_TYPE_SIMPLE)},
    {"knight check, capture mode: the first killer leads the list",
     "4k3/8/8/8/8/3n4/2P1P3/3QK3 w - - 0 1", GEN_CAPTURES, "e2d3 c2d3 d1d3 e1d2 e1f1",
     MoveOf("e1d2", MOVE_TYPE_SIMPLE)},
    {"knight check, checks mode: killers play no part", "4k3/8/8/8/8/3n4/2P1P3/3QK3 w - - 0 1",
     GEN_CAPTURES_CHECKS, "e2d3 c2d3 d1d3 e1f1 e1d2", MoveOf("e1d2", MOVE_TYPE_SIMPLE)},
    {"a checking rook on the last rank is taken only by promotions",
     "r6K/1P6/8/8/8/8/8/k7 w - - 0 1", GEN_ALL_MOVES,
     "b7a8q b7a8r b7a8b b7a8n b7b8q b7b8r b7b8b b7b8n h8g7 h8h7"},
    {"interpositions square by square from the king outwards, then king moves",
     "3R4/6k1/8/b7/7Q/8/1PP5/1N2K3 w - - 0 1", GEN_ALL_MOVES,
     "b1d2 d8d2 c2c3 b1c3 b2b4 h4b4 e1f1 e1f2 e1e2 e1d1"},
    {"capture mode in check: the first killer goes to the front, the moves before it back",
     "3R4/6k1/8/b7/7Q/8/1PP5/1N2K3 w - - 0 1", GEN_CAPTURES,
     "h4b4 b1d2 d8d2 c2c3 b1c3 b2b4 e1f1 e1f2 e1e2 e1d1", MoveOf("h4b4", MOVE_TYPE_SIMPLE)},
    {"a king capture is ordered among the king moves only, after the interpositions",
     "3R4/6k1/8/b7/7Q/8/1PP2n2/1N2K3 w - - 0 1", GEN_ALL_MOVES,
     "b1d2 d8d2 c2c3 b1c3 b2b4 h4b4 e1f2 e1f1 e1e2"},
    {"the e.p. capture of a checking pawn after the king moves",
     "k7/8/2p5/3pP3/4K3/8/8/8 w - d6 0 1", GEN_CAPTURES, "e4d3 e4e3 e4f3 e4f4 e4f5 e4d4 e5d6"},
    {"the checking pawn taken by the king, then e.p. from the lower file first",
     "k7/8/8/2PpP3/4K3/8/8/8 w - d6 0 1", GEN_ALL_MOVES,
     "e4d5 e4d3 e4e3 e4f3 e4f4 e4f5 e4d4 c5d6 e5d6"},
    {"mirrored: Black takes the checking pawn e.p. on the king's side, after the king moves",
     "8/8/8/3k4/3pP3/5P2/8/7K b - e3 0 1", GEN_CAPTURES, "d5c4 d5e5 d5e6 d5d6 d5c6 d5c5 d4e3"},
    {"an e.p. capture that interposes", "k7/8/r6K/3pP3/8/8/8/8 w - d6 0 1", GEN_ALL_MOVES,
     "e5e6 e5d6 h6g5 h6h5 h6h7 h6g7"},
};

TEST(PickerOrder, Cases) {
  for (const tOrderCase& c : kOrderCases) {
    ASSERT_TRUE(SetBoard(c.Fen)) << c.What;
    // The picker brings the attack words up to date when it runs. Doing it before the snapshot
    // keeps that update from being reported as a change.
    BringAttacksUpToDate();
    const tPositionSnapshot before = TakeSnapshot();
    CURRENT.Killer1 = c.Killer1;
    CURRENT.Killer2 = c.Killer2;
    // Preparing resets the picker, so the first move is set after it and the moves are read with
    // PickRest; PickAll would reset the picker once more.
    PrepareNextMove();
    tMove first = c.First;
    if (first.All) SetFirstMove(first);
    EXPECT_EQ(MovesText(PickRest(c.Mode)), c.Expected) << c.What;
    // The killers belong to this row alone, so they are taken out before the comparison and before
    // the next row.
    CURRENT.Killer1 = CURRENT.Killer2 = kNone;
    EXPECT_EQ(ChangeSince(before), "") << c.What;
  }
}

// The first five quiet moves by history value, of equal values the earlier;
// the rest as the selection leaves them.
TEST(PickerOrder, HistoryBringsTheBestQuietMovesForward) {
  ASSERT_TRUE(SetBoard(START_FEN));
  const struct {
    const char* move;
    int value;
  } values[] = {{"g1f3", 20}, {"a2a3", 9}, {"h2h4", 9}, {"b2b3", 1}, {"c2c3", 3}, {"d2d4", 5}};
  // History is kept by from and to square; the destination starts at the third character of the
  // text.
  for (const auto& v : values)
    gHistory[SQ64(SquareOf(v.move))][SQ64(SquareOf(v.move + 2))] = v.value;
  // Each of the five selections swaps the best remaining move with the one in its place. g1f3
  // changes places with b1c3, a2a3 with b1a3, h2h4 with g1h3, d2d4 with b1c3 and c2c3 with b1a3.
  // That is why g1h3 ends up last, where h2h4 was. b2b3 has the sixth best value and is not
  // selected, so it stays behind a2a4, which has none.
  EXPECT_EQ(PickAllText(GEN_ALL_MOVES),
            "g1f3 a2a3 h2h4 d2d4 c2c3 a2a4 b2b3 b2b4 b1a3 c2c4 d2d3 b1c3 e2e3 e2e4 f2f3 f2f4 "
            "g2g3 g2g4 h2h3 g1h3");

  // A deferred losing capture still comes before every quiet move.
  ASSERT_TRUE(SetBoard("7k/4p3/3n4/8/8/8/8/3R3K w - - 0 1"));
  // The history values set above are still in the table, but none of their moves exists in this
  // position. d1a1 swaps places with d1c1, the first quiet move, and even a value of 500 does not
  // carry it past the capture d1d6.
  gHistory[SQ64(SquareOf("d1"))][SQ64(SquareOf("a1"))] = 500;
  EXPECT_EQ(PickAllText(GEN_ALL_MOVES),
            "d1d6 d1a1 d1b1 d1c1 d1d2 d1d3 d1d4 d1d5 d1e1 d1f1 d1g1 h1h2 h1g2 h1g1");
  // The history table is global, so values left in it would reorder the moves in later tests.
  HistoryClear();
}

// In single check the whole evasion list is ordered by history, then in the
// capture mode the first killer goes to the front; a double check keeps the
// king's step order.
TEST(PickerOrder, HistoryOrdersSingleCheckEvasionsOnly) {
  // The same two positions appear in the table of cases without history values, so those rows give
  // the order to compare with: b1d2 first in single check, e1e2 e1f1 e1d1 in double check.
  const char* const kSingle = "3R4/6k1/8/b7/7Q/8/1PP5/1N2K3 w - - 0 1";
  const char* const kDouble = "4k3/8/8/8/1b6/8/4r3/4K3 w - - 0 1";
  const struct {
    const char* fen;
    tMoveGen mode;
    const char* valued;  // the one move with a history value
    tMove killer1;
    const char* expected;
  } cases[] = {
      {kSingle, GEN_ALL_MOVES, "e1f2", kNone,
       "e1f2 d8d2 c2c3 b1c3 b2b4 h4b4 e1f1 b1d2 e1e2 e1d1"},
      {kSingle, GEN_CAPTURES, "e1f2", MoveOf("h4b4", MOVE_TYPE_SIMPLE),
       "h4b4 e1f2 d8d2 c2c3 b1c3 b2b4 e1f1 b1d2 e1e2 e1d1"},
      {kDouble, GEN_ALL_MOVES, "e1d1", kNone, "e1e2 e1f1 e1d1"},
  };
  // In single check e1f2 swaps places with b1d2, which lands eighth. In capture mode the killer
  // h4b4 is then moved to the front of that ordered list, and the moves that stood before it shift
  // back by one. In double check e1d1 stays last despite its value.
  for (const auto& c : cases) {
    ASSERT_TRUE(SetBoard(c.fen)) << c.fen;
    gHistory[SQ64(SquareOf(c.valued))][SQ64(SquareOf(c.valued + 2))] = 7;
    CURRENT.Killer1 = c.killer1;
    EXPECT_EQ(PickAllText(c.mode), c.expected) << c.fen << " mode " << c.mode;
    // Killer and history value are cleared inside the loop so that each case sees only its own.
    CURRENT.Killer1 = kNone;
    HistoryClear();
  }
}

// Castling is tested on the king's three squares only, never in check.
TEST(PickerOrder, Castling) {
  // The king passes e1, d1 and c1, so an attack on b1 does not matter, while a piece on b1 still
  // blocks the rook's way.
  const struct {
    const char* fen;
    bool long_castling;
  } cases[] = {
      {"1r2k3/8/8/8/8/8/8/R3K3 w Q - 0 1", true},   // b1 attacked: allowed
      {"3rk3/8/8/8/8/8/8/R3K3 w Q - 0 1", false},   // d1 attacked
      {"2r1k3/8/8/8/8/8/8/R3K3 w Q - 0 1", false},  // c1 attacked
      {"4k3/8/8/8/8/8/4r3/R3K3 w Q - 0 1", false},  // in check
      {"4k3/8/8/8/8/8/8/RN2K3 w Q - 0 1", false},   // b1 occupied
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false},    // no right
      {"r3k3/8/8/8/8/8/8/4K3 b q - 0 1", false},    // the side to move is Black
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SetBoard(c.fen)) << c.fen;
    // With a blank at both ends, a move is found as a whole word even when it is the first or last
    // of the list.
    const std::string moves = " " + PickAllText(GEN_ALL_MOVES) + " ";
    EXPECT_EQ(moves.find(" e1c1 ") != std::string::npos, c.long_castling) << c.fen << moves;
  }
  // Long castling first, then short, then the king's steps.
  ASSERT_TRUE(SetBoard("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1"));
  const std::string moves = PickAllText(GEN_ALL_MOVES);
  // Comparing the whole tail also shows that nothing follows the king's steps.
  EXPECT_EQ(moves.substr(moves.find("e1c1")), "e1c1 e1g1 e1f1 e1f2 e1e2 e1d2 e1d1");

  // The castling moves as the words that hash moves and killers store.
  const struct {
    const char* fen;
    // The lowest byte is the destination and the next one the origin, both as board indexes: e1 is
    // 0x04, c1 0x02 and g1 0x06, while e8 is 16 * 7 + 4 = 0x74. The 2 in front is the same in all
    // four words. Hash moves and killers are compared as whole words, so a change of this layout
    // shows up here.
    u32 long_word, short_word;
  } words[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 0x20402, 0x20406},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", 0x27472, 0x27476},
  };
  for (const auto& w : words) {
    ASSERT_TRUE(SetBoard(w.fen));
    std::vector<u32> castlings;
    // The words are collected in the order picked and not sorted, so the comparison also requires
    // long castling before short for both colours.
    for (tMove m : PickAll(GEN_ALL_MOVES))
      if (m.Type == MOVE_TYPE_CASTLE) castlings.push_back(m.All);
    EXPECT_EQ(castlings, (std::vector<u32>{w.long_word, w.short_word})) << w.fen;
  }
}

}  // namespace
