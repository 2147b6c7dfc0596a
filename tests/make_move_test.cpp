#include <gtest/gtest.h>

#include <set>

#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "position/set_board.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"

namespace {

// Castling rights by the rules of chess: a move from or to a king's or a
// rook's start square ends the rights that square stands for.
int ExpectedCastleEp(int Parent, tMove m, int us) {
  static const struct { int Square, Rights; } Touch[6] = {
      {4, CASTLE_WHITE_SHORT | CASTLE_WHITE_LONG}, {0, CASTLE_WHITE_LONG},
      {7, CASTLE_WHITE_SHORT}, {116, CASTLE_BLACK_SHORT | CASTLE_BLACK_LONG},
      {112, CASTLE_BLACK_LONG}, {119, CASTLE_BLACK_SHORT},
  };
  int ce = Parent & CASTLE_MASK;
  for (const auto& t : Touch)
    if (m.From == t.Square || m.To == t.Square) ce &= ~t.Rights;
  if (m.Type == MOVE_TYPE_DOUBLE_PAWN) {
    const int enemy_pawn = PieceCode[P][us ^ 1];
    if (gBoard[m.To - 1] == enemy_pawn || gBoard[m.To + 1] == enemy_pawn)
      ce |= EP_VALID | (m.From & 7);
  }
  return ce;
}

struct tCoverage {
  std::set<std::string> Seen;
  void Add(tMove m, int us, int captured) {
    Seen.insert(std::to_string(m.Type) + "/" + std::to_string(us) +
                (m.Type >= MOVE_TYPE_PROM_Q ? (captured ? "x" : "-") : ""));
    if (m.Type == MOVE_TYPE_CASTLE)
      Seen.insert(std::string("castle/") + std::to_string(us) + (m.To > m.From ? "short" : "long"));
  }
};

// Makes the first legal move of the child, so that DoMove brings the
// child's attack words up to date on its own, then takes it back.
void UpdateChildThroughItsFirstMove() {
  const std::vector<tMove> moves = ReferenceLegalMoves();
  if (moves.empty()) {
    BringAttacksUpToDate();
    return;
  }
  tMove m = moves[0];
  DoMove(m);
  UndoMove(m);
}

TEST(MakeMove, EveryMoveKeepsIncrementalStateAndItsUndoRestoresEverything) {
  tCoverage coverage;
  int checked_moves = 0, max_attack_stack = 0;
  tRandomGames games;
  games.GamesPerFen = 6;
  ForEachRandomPosition(games, [&] {
    BringAttacksUpToDate();
    ASSERT_EQ(IncrementalStateErrors(), "");
    const tPositionSnapshot before = TakeSnapshot();
    const int us = gColor;
    int n = 0;
    for (tMove m : ReferencePseudoMoves()) {
      const bool legal = ReferenceIsLegal(m);
      const int victim = m.Type == MOVE_TYPE_EN_PASSANT ? 0 : gBoard[m.To];
      const int expected_ce = ExpectedCastleEp(CURRENT.CastleEp, m, us);
      const int castle_ep = DoMove(m);
      ASSERT_EQ(InCheck(us) == 0, legal) << CurrentFen() << " " << MoveText(m);
      if (!legal) {
        UndoMove(m);
        ASSERT_EQ(SnapshotDifference(before, TakeSnapshot()), "") << MoveText(m);
        continue;
      }
      EXPECT_EQ(castle_ep, expected_ce) << CurrentFen() << " " << MoveText(m);
      if (m.Type == MOVE_TYPE_CAPT || m.Type >= MOVE_TYPE_PROM_Q) {
        EXPECT_EQ(CURRENT.Captured, victim);
      }
      const int rule50 = CURRENT.Rule50;
      NEXT.CastleEp = (u8)castle_ep;
      gColor ^= 1;
      IncPly();
      EXPECT_EQ(CURRENT.Rule50,
                m.Type == MOVE_TYPE_SIMPLE || m.Type == MOVE_TYPE_CASTLE ? rule50 + 1 : 0);
      // The check flag and keys are right before the lazy attack update.
      ASSERT_EQ(IncrementalStateErrors(), "") << MoveText(m);
      if (n++ % 2)
        BringAttacksUpToDate();
      else
        UpdateChildThroughItsFirstMove();
      ASSERT_EQ(IncrementalStateErrors(), "") << MoveText(m);
      if (gAttackStackIx > max_attack_stack) max_attack_stack = gAttackStackIx;
      coverage.Add(m, us, victim);
      checked_moves++;
      UndoNextMove();
      ASSERT_EQ(SnapshotDifference(before, TakeSnapshot()), "") << CurrentFen() << " " << MoveText(m);
    }
  });
  const char* must_see[] = {"0/0", "0/1", "1/0", "1/1", "2/0", "2/1", "3/0", "3/1", "4/0",
                            "4/1", "5/0", "5/1", "castle/0short", "castle/0long",
                            "castle/1short", "castle/1long"};
  for (const char* kind : must_see) EXPECT_TRUE(coverage.Seen.count(kind)) << kind;
  for (int type = MOVE_TYPE_PROM_Q; type <= MOVE_TYPE_PROM_N; type++)
    for (int color = 0; color < 2; color++)
      for (const char* capture : {"x", "-"}) {
        const std::string kind = std::to_string(type) + "/" + std::to_string(color) + capture;
        EXPECT_TRUE(coverage.Seen.count(kind)) << kind;
      }
  EXPECT_GT(checked_moves, 50000);
  printf("moves checked %d, deepest attack stack %d\n", checked_moves, max_attack_stack);
}

}  // namespace

namespace {

struct tMoveCase {
  const char* Fen;
  const char* Move;
  int CastleEp;  // what DoMove returns
  int Rule50;    // of the child
};

TEST(MakeMove, CastleEpAndRule50OfSingleMoves) {
  const tMoveCase cases[] = {
      // The double push sets e.p. bits only beside an enemy pawn.
      {START_FEN, "e2e4", 0xF0, 0},
      {"rnbqkbnr/ppp1pppp/8/8/3p4/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", 0xFC, 0},
      {"r3k2r/8/8/8/1p4p1/8/P6P/R3K2R w KQkq - 0 1", "a2a4", 0xF8, 0},
      {"r3k2r/8/8/8/1p4p1/8/P6P/R3K2R w KQkq - 0 1", "h2h4", 0xFF, 0},
      {"r3k2r/8/8/8/1P6/8/P7/R3K2R w KQkq - 0 1", "a2a4", 0xF0, 0},
      {"r3k2r/8/8/8/1n6/8/P7/R3K2R w KQkq - 0 1", "a2a4", 0xF0, 0},
      {"r3k2r/p7/8/1P6/8/8/8/R3K2R b KQkq - 0 1", "a7a5", 0xF8, 0},
      // Castling keeps only the other side's rights.
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 7 1", "e1g1", 0xA0, 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 7 1", "e1c1", 0xA0, 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 7 1", "e8c8", 0x50, 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 7 1", "e8g8", 0x50, 8},
      // King and rook moves and captures clear the rights they carry.
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 7 1", "e1f1", 0xA0, 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 7 1", "a1b1", 0xE0, 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 7 1", "h1h2", 0xB0, 8},
      {"r3k2r/8/8/8/8/8/1B6/R3K2R w KQkq - 7 1", "b2h8", 0x70, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 7 1", "h1h8", 0x30, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 7 1", "a8a1", 0xC0, 0},
      {"r3k2r/1P6/8/8/8/8/8/R3K2R w KQkq - 7 1", "b7a8q", 0xD0, 0},
      {"r3k2r/1P6/8/8/8/8/8/R3K2R w KQkq - 7 1", "b7b8n", 0xF0, 0},
      // Rule50 counts only quiet piece moves and castling.
      {"r3k2r/8/8/8/8/8/P7/RN2K2R w KQkq - 7 1", "b1c3", 0xF0, 8},
      {"r3k2r/8/8/8/8/8/P7/RN2K2R w KQkq - 7 1", "a2a3", 0xF0, 0},
      {"r3k2r/8/8/8/8/8/P7/RN2K2R w KQkq - 7 1", "a2a4", 0xF0, 0},
      {"r3k2r/8/8/8/8/1p6/P7/RN2K2R w KQkq - 7 1", "a2b3", 0xF0, 0},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 7 1", "e5d6", 0x00, 0},
  };
  for (const tMoveCase& c : cases) {
    ASSERT_TRUE(SetBoard(c.Fen)) << c.Fen;
    tMove m = FindMove(c.Move);
    ASSERT_NE(m.All, 0u) << c.Fen << " " << c.Move;
    EXPECT_EQ(DoMove(m), c.CastleEp) << c.Fen << " " << c.Move;
    EXPECT_EQ(NEXT.Rule50, c.Rule50) << c.Fen << " " << c.Move;
    UndoMove(m);
  }
}

TEST(MakeMove, CastlingMovesTheRookToo) {
  ASSERT_TRUE(SetBoard("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"));
  ASSERT_TRUE(PlayText("e1g1"));
  EXPECT_EQ(gBoard[6], WHITE_KING);
  EXPECT_EQ(gBoard[5], WHITE_ROOK_SHORT);
  EXPECT_EQ(gBoard[7], EMPTY);
  ASSERT_TRUE(PlayText("e8c8"));
  EXPECT_EQ(gBoard[114], BLACK_KING);
  EXPECT_EQ(gBoard[115], BLACK_ROOK_LONG);
  EXPECT_EQ(gBoard[112], EMPTY);
  EXPECT_EQ(CURRENT.CastleEp, 0);
  EXPECT_EQ(IncrementalStateErrors(), "");
}

// The taken pawn leaves d5, not d6; the record's Captured is not written,
// and the undo puts the pawn back into its former list slot.
TEST(MakeMove, EnPassantTakesThePawnBesideAndUndoRestoresItsSlot) {
  ASSERT_TRUE(SetBoard("4k3/3p3p/8/4P3/8/8/8/4K3 b - - 0 1"));
  ASSERT_TRUE(PlayText("d7d5"));
  ASSERT_EQ(CURRENT.CastleEp, EP_VALID | 3);
  BringAttacksUpToDate();
  const tPositionSnapshot before = TakeSnapshot();
  CURRENT.Captured = 12345;
  tMove m = FindMove("e5d6");
  ASSERT_EQ(m.Type, MOVE_TYPE_EN_PASSANT);
  DoMove(m);
  EXPECT_EQ(gBoard[0x53], WHITE_PAWN);
  EXPECT_EQ(gBoard[0x43], EMPTY);
  EXPECT_EQ(gNrPieces[P][BLACK], 1);
  EXPECT_EQ(gSquare[0][BLACK], 0x67);  // h7 filled the hole
  EXPECT_EQ(CURRENT.Captured, 12345);
  UndoMove(m);
  EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "");
  EXPECT_EQ(gSquare[0][BLACK], 0x43);
  EXPECT_EQ(gSquare[1][BLACK], 0x67);
}

// The pawn list loses one entry (the last pawn fills the hole), the new
// piece goes to the end of its list, Captured names the victim or 0.
TEST(MakeMove, PromotionsKeepTheListsInOrder) {
  struct Case {
    const char* Move;
    int Type, Victim;
  };
  const Case cases[] = {
      {"b7a8q", Q, BLACK_ROOK_LONG}, {"b7b8q", Q, 0}, {"b7a8r", R, BLACK_ROOK_LONG},
      {"b7b8r", R, 0},               {"b7a8b", B, BLACK_ROOK_LONG}, {"b7b8n", N, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetBoard("r5k1/1P1P4/8/8/8/8/8/QRBNK3 w - - 0 1"));
    const tPositionSnapshot before = TakeSnapshot();
    tMove m = FindMove(c.Move);
    ASSERT_NE(m.All, 0u) << c.Move;
    DoMove(m);
    EXPECT_EQ(gNrPieces[P][WHITE], 1) << c.Move;
    EXPECT_EQ(gSquare[0][WHITE], 0x63) << c.Move;  // d7
    EXPECT_EQ(gSquare[1][WHITE], -1) << c.Move;
    EXPECT_EQ(gSquare[16 * c.Type + 1][WHITE], m.To) << c.Move;
    EXPECT_EQ(gBoard[m.To], PieceCode[c.Type][WHITE]) << c.Move;
    EXPECT_EQ(CURRENT.Captured, c.Victim) << c.Move;
    EXPECT_EQ(gNrPieces[R][BLACK], c.Victim ? 0 : 1) << c.Move;
    UndoMove(m);
    EXPECT_EQ(SnapshotDifference(before, TakeSnapshot()), "") << c.Move;
  }
}

// A promoted rook carries the code that clears no right: the side keeps
// castling long after moving it, as the rules of chess say.
TEST(MakeMove, MovingAPromotedRookKeepsTheCastlingRights) {
  ASSERT_TRUE(SetBoard("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"));
  ASSERT_TRUE(PlayText("g1h1"));
  ASSERT_TRUE(PlayText("b2a1r"));
  EXPECT_EQ(gBoard[0], BLACK_ROOK);
  ASSERT_TRUE(PlayText("h2h3"));
  ASSERT_TRUE(PlayText("a1b1"));
  EXPECT_EQ(CURRENT.CastleEp, CASTLE_BLACK_LONG | CASTLE_BLACK_SHORT);
  ASSERT_TRUE(PlayText("h3h4"));
  EXPECT_NE(FindMove("e8c8").All, 0u);
  EXPECT_EQ(IncrementalStateErrors(), "");
}

TEST(MakeMove, CheckFlagAfterDiscoveredChecks) {
  struct Case {
    const char* Fen;
    const char* Move;
    int InCheck;
  };
  const Case cases[] = {
      {"4k3/8/8/8/4N3/8/8/4RK2 w - - 0 1", "e4c5", 1},      // knight uncovers the rook
      {"4k3/8/8/8/8/8/4P3/4RK2 w - - 0 1", "e2e3", 0},      // the pawn still blocks
      {"7k/8/8/8/3N4/8/1Q6/K7 w - - 0 1", "d4f5", 1},       // knight uncovers the queen
      {"8/8/8/R2pP2k/8/8/8/K7 w - d6 0 1", "e5d6", 1},      // e.p. opens the rank to the king
      {"6k1/8/8/3pP3/8/8/Q7/4K3 w - d6 0 1", "e5d6", 1},    // ... or the diagonal through d5
      {"4k3/8/8/3pP3/8/8/8/3QK3 w - d6 0 1", "e5d6", 0},    // the new pawn closes the file again
      {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", 1},        // the castled rook on the king's file
      {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", 1},
      {"r3k3/8/8/8/8/8/8/5K2 b q - 0 1", "e8c8", 0},
      {"r3k3/8/8/8/8/8/8/3K4 b q - 0 1", "e8c8", 1},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q", 1},      // promoted queen checks along the rank
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8n", 0},
      {"8/1P2k3/8/8/8/8/8/4K3 w - - 0 1", "b7b8n", 0},
      {"8/1P6/2k5/8/8/8/8/4K3 w - - 0 1", "b7b8n", 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetBoard(c.Fen)) << c.Fen;
    tMove m = FindMove(c.Move);
    ASSERT_NE(m.All, 0u) << c.Fen << " " << c.Move;
    DoMove(m);
    EXPECT_EQ(NEXT.InCheck, c.InCheck) << c.Fen << " " << c.Move;
    UndoMove(m);
  }
}

}  // namespace
