/*
 * Checks that ParseSanMove turns short algebraic text into the right move, or into none, and
 * leaves the position as it was. Each table row sets up its own board, so rows don't depend on
 * each other.
 */
#include "movegen/san_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "position/set_board.h"
#include "tests/picker_helpers.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"

namespace {

const char* const kCastling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
const char* const kCastlingBlack = "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1";
// Both white pawns can take on d5, so only the file letter tells the captures apart.
const char* const kTwoCaptures = "4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1";
const char* const kPromotion = "k7/4P3/8/8/8/8/8/4K3 w - - 0 1";
// Both knights reach d2 and both rooks reach a3. The rooks share the a-file, so only a rank digit
// can separate them.
const char* const kPieces = "4k3/8/8/R7/8/5N2/8/RN2K3 w - - 0 1";

struct tSanCase {
  const char* Fen;
  const char* Text;
  const char* Move;  // coordinate text, "" for none
};

// The rows also fix how lenient the parser is: an "x" is accepted on an empty square, a "+"
// without a check, and a promotion without a piece letter means a queen. Castling written with
// zeros and a lower-case piece letter give no move.
const tSanCase kSanCases[] = {
    {kCastling, "O-O", "e1g1"},
    {kCastling, "O-O-O", "e1c1"},
    {kCastling, "O-O+", "e1g1"},
    {kCastlingBlack, "O-O", "e8g8"},
    {kCastlingBlack, "O-O-O", "e8c8"},
    {kCastling, "0-0", ""},
    {kTwoCaptures, "exd5", "e4d5"},
    {kTwoCaptures, "cxd5", "c4d5"},
    {kTwoCaptures, "e5", "e4e5"},
    {kTwoCaptures, "dxe4", ""},  // White's move, not Black's
    {"4k3/8/8/8/3p4/2P5/8/4K3 b - - 0 1", "dxc3", "d4c3"},
    {kPromotion, "e8=Q", "e7e8q"},
    {kPromotion, "e8Q", "e7e8q"},
    {kPromotion, "e8", "e7e8q"},
    {kPromotion, "e8=R", "e7e8r"},
    {kPromotion, "e8=N+", "e7e8n"},
    {kPieces, "Nbd2", "b1d2"},
    {kPieces, "Nfd2", "f3d2"},
    {kPieces, "Nd2", "f3d2"},  // too little to tell: the first in list order
    {kPieces, "Nb1d2", "b1d2"},
    {kPieces, "Nf3xd2", "f3d2"},
    {kPieces, "Nxe5", "f3e5"},
    {kPieces, "R1a3", "a1a3"},
    {kPieces, "R5a3", "a5a3"},
    {kPieces, "R5xa3", "a5a3"},
    {kPieces, "Ra3", "a5a3"},
    {kPieces, "Kf2", "e1f2"},
    {kPieces, "Qd1", ""},
    {"4k3/8/8/8/8/2n5/1P6/4K3 w - - 0 1", "bxc3", "b2c3"},
    {kPieces, "nf3", ""},
    {kPieces, "Pe4", ""},
    {kPieces, "1e4", ""},
    {kPieces, "", ""},
    {kPieces, "N", ""},
    {kPieces, "Nb", ""},
    {kPieces, "R1", ""},
    {kPieces, "a", ""},
    {kPieces, "ax", ""},
    {kPieces, "axb", ""},
    {kPieces, "Ni9", ""},
};

TEST(SanParser, Cases) {
  for (const tSanCase& c : kSanCases) {
    // A FEN that fails to set up ends the whole test, whereas a wrong answer below is reported and
    // the loop goes on.
    ASSERT_TRUE(SetBoard(c.Fen)) << c.Fen;
    const tPositionSnapshot before = TakeSnapshot();
    const tMove m = ParseSanMove(c.Text);
    // A move whose All is 0 means none was found; it becomes an empty string to match the "" in
    // the table.
    EXPECT_EQ(m.All ? MoveText(m) : std::string(), c.Move) << c.Text << " in " << c.Fen;
    EXPECT_EQ(ChangeSince(before), "") << c.Text;
  }
}

}  // namespace
