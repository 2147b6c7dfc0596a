/*
 * Checks how SetBoard turns a FEN into the global position, which strings it refuses, and the
 * tables that relate two squares by their difference. Bad text has two outcomes: some of it only
 * ends the reading, leaving the later fields at 0, while the rest makes SetBoard return false and
 * must change nothing. The board tests work on the engine's globals, so each begins with its own
 * SetBoard and then compares the current record, the piece lists or a whole snapshot.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "position/board.h"
#include "position/board_state.h"
#include "position/geometry.h"
#include "position/make_move.h"
#include "position/set_board.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"
#include "tests/random_positions.h"

namespace {

struct tFieldCase {
  const char* Fen;
  int Color;
  // Castling rights fill the high four bits: K 0x40, Q 0x10, k 0x80, q 0x20. The low four hold the
  // en passant file with EP_VALID, so the e file gives 8 + 4 = 0x0C; zero means neither.
  int CastleEp;
  int Rule50;
};

// The fields after the placement: what is read, and where reading ends.
TEST(SetBoard, ReadsSideCastlingEnPassantAndClock) {
  // The castling letters are read in the order KQkq. "Kq" keeps that order and gives 0x40 + 0x20 =
  // 0x60 with the clock read as 5. In "QK" the Q is taken, the K then stands where a space should,
  // and reading ends: only White's long right is set and the clock stays 0. An unusable e.p.
  // square such as e9 ends it in the same way, so the 4 after it is not read.
  const tFieldCase cases[] = {
      {START_FEN, WHITE, 0xF0, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", BLACK, 0, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w x - 5 1", WHITE, 0, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkqx - 5 1", WHITE, 0xF0, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w kQ - 5 1", WHITE, CASTLE_BLACK_SHORT, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 5 1", WHITE, 0x60, 5},
      {"r3k2r/8/8/8/8/8/8/R3K2R w QK - 5 1", WHITE, CASTLE_WHITE_LONG, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq", WHITE, 0xF0, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w - - 12 30", WHITE, 0, 12},
      {"r3k2r/8/8/8/8/8/8/R3K2R w - - abc 30", WHITE, 0, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w - - -5 30", WHITE, 0, -5},
      {"r3k2r/8/8/8/8/8/8/R3K2R w - - 7 moves e2e4", WHITE, 0, 7},
      {"r3k2r/8/8/8/8/8/8/R3K2R w - -  9 1", WHITE, 0, 9},  // %d skips white space
      {"r3k2r/8/8/8/8/8/8/R3K2R w --5 1", WHITE, 0, 0},
      // En passant: the file when the double-pushed pawn is there.
      {"4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", BLACK, 0x0C, 0},
      {"4k3/8/8/4p3/8/8/8/4K3 w - e6 0 1", WHITE, 0x0C, 0},
      {"4k3/8/8/p7/8/8/8/4K3 w - a6 3 1", WHITE, EP_VALID | 0, 3},
      {"4k3/8/8/7p/8/8/8/4K3 w - h6 3 1", WHITE, EP_VALID | 7, 3},
      {"4k3/8/8/4p3/8/8/8/4K3 w - e9 4 1", WHITE, 0, 0},
      {"4k3/8/8/4p3/8/8/8/4K3 w - i6 4 1", WHITE, 0, 0},
      {"4k3/8/8/4p3/8/8/8/4K3 w - e6", WHITE, 0x0C, 0},
  };
  for (const tFieldCase& c : cases) {
    // A broken tail is no reason to refuse: the placement and side are good, so SetBoard still
    // succeeds.
    ASSERT_TRUE(SetBoard(c.Fen)) << c.Fen;
    EXPECT_EQ(gColor, c.Color) << c.Fen;
    EXPECT_EQ(CURRENT.CastleEp, c.CastleEp) << c.Fen;
    EXPECT_EQ(CURRENT.Rule50, c.Rule50) << c.Fen;
  }
}

// Rights the placement does not back, and e.p. squares whose pawn cannot
// have just double-pushed, are dropped; a backed e.p. square stays even
// when no pawn can take.
TEST(SetBoard, DropsCastlingAndEnPassantThatThePlacementDoesNotBack) {
  // A king off its square costs both rights of its side, 0xF0 - 0x50 = 0xA0 for White, a missing
  // rook just one. An e.p. square needs the enemy pawn in front of it, and both the square itself
  // and the one the pawn started from empty. The loop compares neither Color nor Rule50.
  const tFieldCase cases[] = {
      {"r3k2r/8/8/8/8/8/8/R4K1R w KQkq - 0 1", WHITE, 0xA0, 0},  // king off e1
      {"r3k2r/8/8/8/8/8/8/R3K3 w KQkq - 0 1", WHITE, 0xB0, 0},   // no rook on h1
      {"r3k2r/8/8/8/8/8/8/4K2R w KQkq - 0 1", WHITE, 0xE0, 0},   // no rook on a1
      {"r3k2r/8/8/8/8/8/8/r3K2R w KQkq - 0 1", WHITE, 0xE0, 0},  // a Black rook on a1
      {"r3k2r/8/8/8/8/8/8/N3K2R w KQkq - 0 1", WHITE, 0xE0, 0},  // a knight on a1
      {"r2k3r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", WHITE, 0x50, 0},  // Black king off e8
      {"4k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", BLACK, 0xD0, 0},
      {"r3k3/8/8/8/8/8/8/R3K2R b KQkq - 0 1", BLACK, 0x70, 0},
      {"4k3/8/8/8/8/8/8/4K3 w - e6 0 1", WHITE, 0, 0},           // no pawn on e5
      {"4k3/8/8/4P3/8/8/8/4K3 w - e6 0 1", WHITE, 0, 0},         // own pawn on e5
      {"4k3/8/4n3/4p3/8/8/8/4K3 w - e6 0 1", WHITE, 0, 0},       // e6 occupied
      {"4k3/4n3/8/4p3/8/8/8/4K3 w - e6 0 1", WHITE, 0, 0},       // e7 occupied
      {"4k3/8/8/8/8/8/4P3/4K3 b - e3 0 1", BLACK, 0, 0},         // pawn still on e2
      {"4k3/8/8/8/1P6/8/1N6/4K3 b - b3 0 1", BLACK, 0, 0},       // b2 occupied
      {"4k3/8/8/8/1P6/8/8/4K3 b - b3 0 1", BLACK, EP_VALID | 1, 0},
      {"4k3/8/8/4pP2/8/8/8/4K3 w - e6 0 1", WHITE, 0x0C, 0},     // a pawn can take
  };
  for (const tFieldCase& c : cases) {
    ASSERT_TRUE(SetBoard(c.Fen)) << c.Fen;
    EXPECT_EQ(CURRENT.CastleEp, c.CastleEp) << c.Fen;
    EXPECT_EQ(IncrementalStateErrors(), "") << c.Fen;
  }
}

// Huge clocks saturate and a quiet move can still add one.
TEST(SetBoard, HugeClockStaysInRange) {
  // The number does not fit an int. Storing INT_MAX would not do, since the knight move below adds
  // one and would overflow it.
  ASSERT_TRUE(SetBoard("4k3/8/8/8/8/8/8/4K1N1 w - - 99999999999999999999 1"));
  EXPECT_GT(CURRENT.Rule50, 99);
  ASSERT_TRUE(PlayText("g1f3"));
  EXPECT_GT(CURRENT.Rule50, 99);
  ASSERT_TRUE(SetBoard("4k3/8/8/8/8/8/8/4K1N1 w - - -99999999999999999999 1"));
  EXPECT_EQ(CURRENT.Rule50, INT_MIN);
  // INT_MAX itself does fit an int, so this is the edge where adding one for a quiet move would
  // overflow.
  ASSERT_TRUE(SetBoard("4k3/8/8/8/8/8/8/4K1N1 w - - 2147483647 1"));
  ASSERT_TRUE(PlayText("g1f3"));
}

TEST(SetBoard, StartPositionListsAndCodes) {
  ASSERT_TRUE(SetBoard(START_FEN));
  // Squares are rank * 16 + file: White's pawns stand on 0x10 to 0x17, Black's on 0x60 to 0x67,
  // listed from the a file on.
  for (int j = 0; j < 8; j++) {
    EXPECT_EQ(gSquare[j][WHITE], 0x10 + j);
    EXPECT_EQ(gSquare[j][BLACK], 0x60 + j);
  }
  // The slot after the last piece of a list holds -1, here after eight pawns and further down
  // after the one king.
  EXPECT_EQ(gSquare[8][WHITE], -1);
  EXPECT_EQ(gSquare[16][WHITE], 1);
  EXPECT_EQ(gSquare[17][WHITE], 6);
  EXPECT_EQ(gSquare[48][WHITE], 0);
  EXPECT_EQ(gSquare[49][WHITE], 7);
  EXPECT_EQ(gSquare[48][BLACK], 112);
  EXPECT_EQ(gSquare[49][BLACK], 119);
  EXPECT_EQ(gSquare[KING_SLOT][WHITE], 4);
  EXPECT_EQ(gSquare[KING_SLOT + 1][WHITE], -1);
  EXPECT_EQ(gBoard[0], WHITE_ROOK_LONG);
  EXPECT_EQ(gBoard[7], WHITE_ROOK_SHORT);
  EXPECT_EQ(gBoard[112], BLACK_ROOK_LONG);
  EXPECT_EQ(gBoard[119], BLACK_ROOK_SHORT);
  EXPECT_EQ(gNrPieces[P][WHITE], 8);
  EXPECT_EQ(gNrPieces[K][BLACK], 1);
  // The two sides mirror each other, so both scores must balance to 0.
  EXPECT_EQ(CURRENT.OpeningScore, 0);
  EXPECT_EQ(CURRENT.EndgameScore, 0);
  EXPECT_EQ(CURRENT.InCheck, 0);
  EXPECT_EQ(IncrementalStateErrors(), "");
}

// A rook's code depends only on its square: the corners carry the code of
// the right they stand for, every other square the code that clears none.
TEST(SetBoard, RookCodesBySquare) {
  // The castling field is "-", yet the corner rooks still get the corner codes: the code follows
  // the square, not the right.
  ASSERT_TRUE(SetBoard("r2r3r/8/8/4k3/8/8/8/R2RK2R w - - 0 1"));
  EXPECT_EQ(gBoard[0], WHITE_ROOK_LONG);
  EXPECT_EQ(gBoard[3], WHITE_ROOK);
  EXPECT_EQ(gBoard[7], WHITE_ROOK_SHORT);
  EXPECT_EQ(gBoard[112], BLACK_ROOK_LONG);
  EXPECT_EQ(gBoard[115], BLACK_ROOK);
  EXPECT_EQ(gBoard[119], BLACK_ROOK_SHORT);
  for (int s : {0, 3, 7}) EXPECT_TRUE(IsRook(gBoard[s], WHITE) && !IsRook(gBoard[s], BLACK));
  for (int s : {112, 115, 119}) EXPECT_TRUE(IsRook(gBoard[s], BLACK) && !IsRook(gBoard[s], WHITE));
  EXPECT_EQ(IncrementalStateErrors(), "");
}

TEST(SetBoard, RecordZeroIsCompleteAndCheckIsSeen) {
  const char* fens[] = {
      "4k3/8/8/8/8/8/8/4K2r w - - 0 1",
      "4k3/8/8/8/8/5n2/8/4K3 w - - 0 1",
      "4k3/3P4/8/8/8/8/8/4K3 b - - 0 1",
      "4k2R/8/8/8/8/8/8/4K3 b - - 0 1",
      "8/8/8/8/8/8/8/k1K5 w - - 0 1",
  };
  for (const char* fen : fens) {
    ASSERT_TRUE(SetBoard(fen)) << fen;
    // True for every FEN but the last, where the kings stand two files apart on a1 and c1 and
    // nothing gives check. The others are checked by a rook, a knight, a pawn and a rook.
    EXPECT_EQ(CURRENT.InCheck, strcmp(fen, "8/8/8/8/8/8/8/k1K5 w - - 0 1") != 0) << fen;
    EXPECT_EQ(CURRENT.Signature, GetSignature(0)) << fen;
    EXPECT_EQ(IncrementalStateErrors(), "") << fen;
  }
}

// A second set-up leaves no trace of the game before it.
TEST(SetBoard, ASecondSetUpLeavesNoTraceOfALongGame) {
  ASSERT_TRUE(SetBoard(START_FEN));
  const tPositionSnapshot fresh = TakeSnapshot();
  tRandomGames games;
  games.Fens = {TestFens()[1]};
  games.GamesPerFen = 1;
  games.MaxPlies = 150;
  // Updating the attacks at each position makes the game use the attack stack too, so there is
  // more for the second set-up to clear.
  ForEachRandomPosition(games, [] { BringAttacksUpToDate(); });
  // The walk must end with plies still played, or the second SetBoard would have nothing to clean
  // up.
  ASSERT_GT(gPlyIx, 0);
  ASSERT_TRUE(SetBoard(START_FEN));
  EXPECT_EQ(SnapshotDifference(fresh, TakeSnapshot()), "");
  EXPECT_EQ(gPlyIx, 0);
  EXPECT_EQ(gMoveIx, 0);
  EXPECT_EQ(gAttackStackIx, 0);
  EXPECT_EQ(gIndexStackIx, 0);
  // The whole array is compared, not just the part below the index: old entries must be
  // overwritten as well.
  for (int i = 0; i < MAX_INDEX_STACK; i++) ASSERT_EQ(gIndexStack[i], INDEX_STACK_FILL);
  static const tBoardState zero{};
  // Record 0 holds the new position, so the check starts at 1. memcmp sees every byte, padding
  // included.
  for (int ply = 1; ply < MAX_PLY; ply++)
    ASSERT_EQ(memcmp(&gBoardState[ply], &zero, sizeof zero), 0) << ply;
}

// What cannot be set up is refused before anything changes.
TEST(SetBoard, RefusedFenLeavesThePositionUntouched) {
  // Each group breaks one rule. Eight pawns with a third knight are too many, because that knight
  // would have to be a ninth pawn promoted. The last three FENs have the side not to move in
  // check, once for each colour, and a king attacked by rook, bishop and knight at once.
  const char* refused[] = {
      // the placement
      "",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRR w KQkq - 0 1",
      "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/pppppppp/0/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/pppppppp/5/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8 /8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",
      "rnbqkbnr/pppppppp//8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
      // the side field
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR  w KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR W KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR ",
      // the e.p. rank
      "4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1",
      "4k3/8/8/4p3/8/8/8/4K3 b - e6 0 1",
      "4k3/8/8/8/8/8/8/4K3 w - e4 0 1",
      // what the lists cannot hold
      "8/8/8/8/8/8/8/8 w - - 0 1",
      "4k3/8/8/8/8/8/8/8 w - - 0 1",
      "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",
      "3kk3/8/8/8/8/8/8/4K3 w - - 0 1",
      "4k3/8/8/8/8/8/8/P3K3 w - - 0 1",
      "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",
      "4k2p/8/8/8/8/8/8/4K3 w - - 0 1",
      "4k3/8/8/8/8/8/8/p3K3 w - - 0 1",
      "4k3/8/8/8/P7/PPPPPPPP/8/4K3 w - - 0 1",
      "4k3/8/8/8/8/NNNNNNNN/NNNNNNNN/4K3 w - - 0 1",
      "4k3/8/8/8/8/8/PPPPPPPP/NNN1K3 w - - 0 1",
      "4k3/8/8/8/8/8/PPPPPPPP/QQ2K3 w - - 0 1",
      "4k3/8/8/8/8/QQQQQQQQ/QQ6/4K3 w - - 0 1",
      "rrr1k3/pppppppp/8/8/8/8/8/4K3 w - - 0 1",
      // checks the picker cannot handle
      "4k3/8/8/8/8/8/8/4K2r b - - 0 1",
      "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1",
      "4k3/8/8/8/8/2b2n2/8/r3K3 w - - 0 1",
  };
  for (const char* fen : refused) {
    // A game in progress, with plies, captures and attack updates behind it.
    ASSERT_TRUE(SetBoard("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 3 1"));
    // Castling and three captures. The game is set up again for each FEN, so damage done by one
    // refusal cannot hide in the next case.
    for (const char* move : {"e1g1", "b4c3", "d5e6", "c3b2"}) ASSERT_TRUE(PlayText(move)) << move;
    BringAttacksUpToDate();
    const tPositionSnapshot before = TakeSnapshot();
    const std::vector<tBoardState> records(gBoardState, gBoardState + MAX_PLY);
    // The line table is a global outside the snapshot's comparison here, so it is copied and
    // compared on its own.
    const std::vector<int> on_line(gOnLineX, gOnLineX + GEOMETRY_SIZE);
    EXPECT_FALSE(SetBoard(fen)) << fen;
    EXPECT_TRUE(SnapshotDifference(before, TakeSnapshot()).empty()) << fen;
    EXPECT_EQ(memcmp(records.data(), gBoardState, sizeof gBoardState), 0) << fen;
    EXPECT_TRUE(std::vector<int>(gOnLineX, gOnLineX + GEOMETRY_SIZE) == on_line) << fen;
  }
}

// The limits that the refusals keep are exactly reachable.
TEST(SetBoard, AcceptsTheLargestPositionsTheListsHold) {
  // Counterparts of the refusals: seven pawns with three knights pass where eight do not, and a
  // double check by rook and knight passes where three checkers do not. "44" shows that
  // neighbouring digits add up to a full rank.
  const char* accepted[] = {
      "4k3/8/8/8/8/8/PPPPPPPP/NN2K3 w - - 0 1",
      "4k3/8/8/8/8/8/PPPPPPP1/NNN1K3 w - - 0 1",
      "QQQQk3/QQQQ4/8/8/8/8/8/4K3 b - - 0 1",
      "4k3/8/8/8/8/8/RNBQKBNR/RNBQ1BNR w - - 0 1",
      "4k3/8/8/8/8/8/8/4K2r w - - 0 1",
      "4k3/8/8/8/8/5n2/8/r3K3 w - - 0 1",
      "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
      "rnbqkbnr/pppppppp/44/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "4k3/8/8/8/8/8/RRR5/4K3 w - - 0 1",
  };
  for (const char* fen : accepted) {
    EXPECT_TRUE(SetBoard(fen)) << fen;
    EXPECT_EQ(IncrementalStateErrors(), "") << fen;
  }
}

TEST(Geometry, LineAndStepTables) {
  int counts[0x10000] = {};
  int steps[300] = {};
  for (int i = 0; i < GEOMETRY_SIZE; i++) {
    counts[gOnLineX[i]]++;
    // Steps run from -17 to 17; adding 20 keeps the index positive.
    steps[gStepX[i] + 20]++;
  }
  // Four directions of seven distances make 28 differences, and the four adjacent ones also carry
  // the king bit, which leaves 24. All the counts add up to 239, the differences from -119 to 119.
  EXPECT_EQ(counts[MASK_ONLINE_R], 24);
  EXPECT_EQ(counts[MASK_ONLINE_B], 24);
  EXPECT_EQ(counts[MASK_ONLINE_R | MASK_ONLINE_K], 4);
  EXPECT_EQ(counts[MASK_ONLINE_B | MASK_ONLINE_K], 4);
  EXPECT_EQ(counts[MASK_ONLINE_N], 8);
  EXPECT_EQ(counts[0], 175);
  for (int step : {1, -1, 16, -16, 15, -15, 17, -17}) EXPECT_EQ(steps[step + 20], 7) << step;
  // The 175 differences without any relation plus the 8 knight jumps, which have no step.
  EXPECT_EQ(steps[20], 183);
  // Every pair of squares: the step walks from one to the other exactly when they share a line.
  for (int a = 0; a < 128; a++)
    for (int b = 0; b < 128; b++) {
      // The 0x88 layout has gaps between the ranks, so half of the 128 indices are no squares.
      if (!IsOnBoard(a) || !IsOnBoard(b) || a == b) continue;
      const int dr = (b >> 4) - (a >> 4), df = (b & 7) - (a & 7);
      const bool line = dr == 0 || df == 0 || dr == df || dr == -df;
      // The difference is signed, down to -119 from h8 to a1. From a1 to c3 it is 34, and the step
      // 17 gets there in two moves.
      const int step = gStep[b - a];
      ASSERT_EQ(step != 0, line) << a << " " << b;
      if (line) {
        int s = a;
        while (s != b && IsOnBoard(s)) s += step;
        // A wrong step runs off the board, which ends the loop and fails here instead of looping
        // on.
        ASSERT_EQ(s, b) << a << " " << b;
      }
      // 5 is a sum of two squares only as 1 + 4, which is the knight's jump.
      const bool knight = (dr * dr + df * df) == 5;
      ASSERT_EQ((gOnLine[b - a] & MASK_ONLINE_N) != 0, knight);
      ASSERT_EQ((gOnLine[b - a] & MASK_ONLINE_K) != 0, dr * dr <= 1 && df * df <= 1);
    }
}

}  // namespace
