// The validity test for moves from outside the generator, the square attack
// test of castling and the attacker-bit directions, by cases.
#include "movegen/pseudo_valid.h"

#include <gtest/gtest.h>

#include "movegen/attack_dir.h"
#include "movegen/square_attacked.h"
#include "position/board.h"
#include "position/set_board.h"
#include "tests/picker_helpers.h"
#include "tests/play_move.h"

namespace {

const char* const kKiwipete =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
const char* const kPromotion = "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1";
const char* const kPassant = "4k3/8/8/3PpP2/8/8/8/4K3 w - e6 0 1";
const char* const kCastling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";

struct tValidityCase {
  const char* Fen;
  const char* Move;
  int Type;
  tMoveGen Mode;
  bool Valid;
};

const tValidityCase kValidityCases[] = {
    // Quiet moves and captures by what stands on the target.
    {kKiwipete, "f3f6", MOVE_TYPE_SIMPLE, GEN_ALL_MOVES, false},  // occupied target
    {kKiwipete, "f3f6", MOVE_TYPE_CAPT, GEN_ALL_MOVES, true},
    {kKiwipete, "f3f5", MOVE_TYPE_CAPT, GEN_ALL_MOVES, false},  // empty target
    {kKiwipete, "f3e2", MOVE_TYPE_CAPT, GEN_ALL_MOVES, false},  // own piece
    {kKiwipete, "f3f5", MOVE_TYPE_SIMPLE, GEN_ALL_MOVES, true},
    {kKiwipete, "c7c6", MOVE_TYPE_SIMPLE_PAWN, GEN_ALL_MOVES, false},  // side not to move
    {kKiwipete, "a2a3", MOVE_TYPE_SIMPLE, GEN_ALL_MOVES, false},       // a pawn as a piece
    {kKiwipete, "a2a3", MOVE_TYPE_SIMPLE_PAWN, GEN_ALL_MOVES, true},
    {kKiwipete, "c3b1", MOVE_TYPE_SIMPLE, GEN_ALL_MOVES, true},   // no path for a knight
    {kKiwipete, "c3c4", MOVE_TYPE_SIMPLE, GEN_ALL_MOVES, false},  // not a knight's jump
    {kKiwipete, "e1f1", MOVE_TYPE_SIMPLE, GEN_ALL_MOVES, true},
    {kKiwipete, "e1g1", MOVE_TYPE_SIMPLE, GEN_ALL_MOVES, false},  // two squares are castling
    // Sliders need the squares in between empty.
    {kKiwipete, "e2a6", MOVE_TYPE_CAPT, GEN_ALL_MOVES, true},
    {kKiwipete, "d2h6", MOVE_TYPE_SIMPLE, GEN_ALL_MOVES, true},
    {kKiwipete, "a1a3", MOVE_TYPE_SIMPLE, GEN_ALL_MOVES, false},
    {kKiwipete, "f3f1", MOVE_TYPE_SIMPLE, GEN_ALL_MOVES, false},
    {kKiwipete, "a1d1", MOVE_TYPE_SIMPLE, GEN_ALL_MOVES, true},
    {kKiwipete, "h1e1", MOVE_TYPE_SIMPLE, GEN_ALL_MOVES, false},
    // Pawn pushes.
    {kKiwipete, "g2g4", MOVE_TYPE_DOUBLE_PAWN, GEN_ALL_MOVES, true},
    {kKiwipete, "b2b4", MOVE_TYPE_DOUBLE_PAWN, GEN_ALL_MOVES, false},  // target occupied
    {kKiwipete, "h2h4", MOVE_TYPE_DOUBLE_PAWN, GEN_ALL_MOVES, false},  // square in front occupied
    {kKiwipete, "d5d7", MOVE_TYPE_DOUBLE_PAWN, GEN_ALL_MOVES, false},  // not the start rank
    {kKiwipete, "g2g4", MOVE_TYPE_SIMPLE_PAWN, GEN_ALL_MOVES, false},
    {kKiwipete, "e4e5", MOVE_TYPE_SIMPLE_PAWN, GEN_ALL_MOVES, false},
    {kKiwipete, "d5e6", MOVE_TYPE_CAPT, GEN_ALL_MOVES, true},
    {kKiwipete, "d5c6", MOVE_TYPE_CAPT, GEN_ALL_MOVES, false},
    // Promotions: a pawn on the seventh rank moves only with a promotion type.
    {kPromotion, "a7b8", MOVE_TYPE_CAPT, GEN_ALL_MOVES, false},
    {kPromotion, "a7b8", MOVE_TYPE_PROM_Q, GEN_ALL_MOVES, true},
    {kPromotion, "a7b8", MOVE_TYPE_PROM_N, GEN_ALL_MOVES, true},
    {kPromotion, "a7a8", MOVE_TYPE_SIMPLE_PAWN, GEN_ALL_MOVES, false},
    {kPromotion, "a7a8", MOVE_TYPE_PROM_R, GEN_ALL_MOVES, true},
    {kPromotion, "a7a8", MOVE_TYPE_PROM_Q, GEN_CAPTURES, true},
    {kPromotion, "a7a8", MOVE_TYPE_PROM_R, GEN_CAPTURES, false},
    {kPromotion, "a7b8", MOVE_TYPE_PROM_Q, GEN_CAPTURES, true},
    {kKiwipete, "d5d6", MOVE_TYPE_PROM_Q, GEN_ALL_MOVES, false},  // not the seventh rank
    // En passant: only with the right, onto the target, from beside it.
    {kPassant, "d5e6", MOVE_TYPE_EN_PASSANT, GEN_ALL_MOVES, true},
    {kPassant, "f5e6", MOVE_TYPE_EN_PASSANT, GEN_CAPTURES, true},
    {kPassant, "d5d6", MOVE_TYPE_EN_PASSANT, GEN_ALL_MOVES, false},
    {kPassant, "e1e2", MOVE_TYPE_EN_PASSANT, GEN_ALL_MOVES, false},
    {"4k3/8/8/3PpP2/8/8/8/4K3 w - - 0 1", "d5e6", MOVE_TYPE_EN_PASSANT, GEN_ALL_MOVES, false},
    // Castling.
    {kKiwipete, "e1g1", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, true},
    {kKiwipete, "e1c1", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, true},
    {kKiwipete, "e1g1", MOVE_TYPE_CASTLE, GEN_CAPTURES, false},
    {kCastling, "e1f1", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, false},  // no castling target
    {kCastling, "e8g8", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, false},  // side not to move
    {"r3k2r/8/8/8/8/8/6b1/R3K2R w KQkq - 0 1", "e1g1", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, false},
    {"r3k2r/8/8/8/8/8/6b1/R3K2R w KQkq - 0 1", "e1c1", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, true},
    {"r3k1r1/8/8/8/8/8/8/R3K2R w KQq - 0 1", "e1g1", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, false},
    {"r3k2r/8/8/4q3/8/8/8/R3K2R w KQkq - 0 1", "e1g1", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, false},
    {"r3k2r/8/8/4q3/8/8/8/R3K2R w KQkq - 0 1", "e1c1", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, false},
    {"r3k2r/8/8/8/8/8/8/RN2K2R w KQkq - 0 1", "e1c1", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, false},
    {"1r2k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", "e1c1", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, true},
    {"r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1", "e1c1", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, false},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, true},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQk - 0 1", "e8c8", MOVE_TYPE_CASTLE, GEN_ALL_MOVES, false},
    // The capture mode takes captures, e.p. captures and queen promotions only.
    {kKiwipete, "g2g4", MOVE_TYPE_DOUBLE_PAWN, GEN_CAPTURES, false},
    {kKiwipete, "c3b1", MOVE_TYPE_SIMPLE, GEN_CAPTURES, false},
    {kKiwipete, "e2a6", MOVE_TYPE_CAPT, GEN_CAPTURES, true},
};

TEST(PseudoValid, Cases) {
  for (const tValidityCase& c : kValidityCases) {
    ASSERT_TRUE(SetBoard(c.Fen)) << c.Fen;
    const tMove m = MakeMove(SquareOf(c.Move), SquareOf(c.Move + 2), c.Type);
    EXPECT_EQ(IsPseudoValidMove(c.Mode, m), c.Valid)
        << c.Move << " type " << c.Type << " mode " << c.Mode << " in " << c.Fen;
  }
}

TEST(PseudoValid, SquareAttacked) {
  const struct {
    const char* fen;
    const char* square;
    bool attacked;
  } cases[] = {
      {"4k3/8/8/8/8/8/3P4/3rK3 w - - 0 1", "d2", true},   // the rook beside
      {"3rk3/8/8/8/8/8/3P4/4K3 w - - 0 1", "d1", false},  // shielded by our pawn
      {"3rk3/8/8/8/8/8/8/4K3 w - - 0 1", "d1", true},
      {"8/8/8/8/8/8/3k4/7K w - - 0 1", "c1", true},  // the enemy king next to it
      {"8/8/8/8/8/8/3k4/7K w - - 0 1", "b1", false},
      {"4k3/8/8/8/8/2p5/8/4K3 w - - 0 1", "d2", true},  // a Black pawn attacks downwards
      {"4k3/8/8/8/8/2p5/8/4K3 w - - 0 1", "c2", false},
      {"4k3/8/8/8/8/8/8/4K3 b - - 0 1", "f2", true},  // White's king, Black to move
      {"4k3/8/8/8/8/5n2/8/4K3 w - - 0 1", "g1", true},
      {"4k3/8/8/8/8/8/8/b3K3 w - - 0 1", "h8", true},  // along the long diagonal
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SetBoard(c.fen)) << c.fen;
    EXPECT_EQ(IsSquareAttacked(SquareOf(c.square)), c.attacked) << c.square << " in " << c.fen;
  }
}

TEST(PseudoValid, AttackDirections) {
  static const int kRows[7][4] = {{15, 17, -15, -17}, {14, 31, 33, 18}, {-14, -31, -33, -18},
                                  {15, 17, -15, -17}, {-1, 16, 1, -16}, {-1, 15, 16, 17},
                                  {1, -15, -16, -17}};
  for (int row = 0; row < 7; row++)
    for (int col = 0; col < 9; col++) {
      const int i = col == 1 ? 0 : col == 2 ? 1 : col == 4 ? 2 : col == 8 ? 3 : -1;
      EXPECT_EQ(gAttackDir[row][col], i < 0 ? 0 : kRows[row][i]) << row << " " << col;
    }

  ASSERT_TRUE(SetBoard(kKiwipete));
  const struct {
    tAttacks bit;
    const char* square;
    const char* attacker;
  } cases[] = {
      {1u << 0, "e4", "f3"},   // pawn bit 0: the square minus 15
      {1u << 17, "a1", "a2"},  // rook bit 17: the first piece above
      {1u << 10, "d5", "c3"},  // knight bit 10: the square minus 33
      {1u << 27, "h8", "g7"},  // queen bit 27: the first piece walking by -17
      {1u << 14, "c3", "d2"},  // bishop bit 14: walking by -15
      {1u << 28, "d2", "e1"},  // the king bit names the side to move's king
  };
  for (const auto& c : cases)
    EXPECT_EQ(AttackToSquare(c.bit, SquareOf(c.square)), SquareOf(c.attacker)) << c.square;
}

}  // namespace
