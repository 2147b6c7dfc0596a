/*
 * Pushes the non-capturing moves of the side to move by walking its piece lists and probing the
 * mailbox for empty cells. The lists, the board and gColor are only read, and the moves collect on
 * the move stack in the order of the calls. Apart from the castling path, no function here tests
 * whether the own king ends up attacked.
 */
#include "movegen/quiet_moves.h"

#include "movegen/move_push.h"
#include "movegen/square_attacked.h"
#include "position/assertion.h"
#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/directions.h"

void GenerateB(int from) {
  for (int d : BishopDir) PushSlide(from, d);
}

void GenerateN(int from) {
  // Cells beyond the rim hold EDGE, not EMPTY, so a jump off the board fails the same test as an
  // occupied square.
  for (int i = 7; i >= 0; i--)
    if (gBoard[from + KnightDir[i]] == EMPTY) PushPieceMove(from, from + KnightDir[i]);
}

void GenerateQ(int from) {
  for (int d : QueenDir) PushSlide(from, d);
}

void GenerateR(int from) {
  for (int d : RookDir) PushSlide(from, d);
}

void GenerateK() {
  const int from = gSquare[KING_SLOT][gColor];
  for (int i = 7; i >= 0; i--)
    if (gBoard[from + QueenDir[i]] == EMPTY) PushPieceMove(from, from + QueenDir[i]);
}

static void ForEachPiece(int Type, void (*Generate)(int)) {
  for (int j = 0; j < gNrPieces[Type][gColor]; j++) {
    // Each type owns 16 slots: the second rook (j = 1) is in slot 3 * 16 + 1 = 49.
    const int s = gSquare[Type * 16 + j][gColor];
    ASSERT(!IS_PAWN(gBoard[s]));
    Generate(s);
  }
}

static void GeneratePawns() {
  const int forward = PawnPushDir[gColor];
  for (int j = 0; j < gNrPieces[P][gColor]; j++) {
    const int s = gSquare[j][gColor];
    const int own_rank = RelativeRank(s, gColor);
    if (own_rank == 6) {
      // The queen promotions came from the promotion stage.
      if (IsEnemyPiece(gBoard[s + forward - 1]))
        PushPromotions(s, s + forward - 1, MOVE_TYPE_PROM_R);
      if (IsEnemyPiece(gBoard[s + forward + 1]))
        PushPromotions(s, s + forward + 1, MOVE_TYPE_PROM_R);
      if (gBoard[s + forward] == EMPTY) PushPromotions(s, s + forward, MOVE_TYPE_PROM_R);
    } else if (gBoard[s + forward] == EMPTY) {
      PushMove(MakeMove(s, s + forward, MOVE_TYPE_SIMPLE_PAWN));
      // Nested under the single step's test, so a pawn cannot jump over a blocker.
      if (own_rank == 1 && gBoard[s + 2 * forward] == EMPTY)
        PushMove(MakeMove(s, s + 2 * forward, MOVE_TYPE_DOUBLE_PAWN));
    }
  }
}

// One castling: its right, the empty squares between king and rook, then the
// target and the square the king passes.
struct tCastling {
  int Right;
  int From, To;
  int Empty[3];  // 0 ends the list: a1 never lies between
  // Long castling needs 1, 2 and 3 empty but only 2 and 3 unattacked, since the king never crosses
  // 1.
  int Safe[2];
};

static constexpr tCastling Castlings[2][2] = {
    {{CASTLE_WHITE_LONG, 4, 2, {1, 2, 3}, {2, 3}}, {CASTLE_WHITE_SHORT, 4, 6, {5, 6, 0}, {6, 5}}},
    {{CASTLE_BLACK_LONG, 116, 114, {113, 114, 115}, {114, 115}},
     {CASTLE_BLACK_SHORT, 116, 118, {117, 118, 0}, {118, 117}}},
};

static void GenerateCastling() {
  // The king's own square is attacked exactly when the ply is in check.
  ASSERT(InCheck(gColor) == CURRENT.InCheck);
  if (CURRENT.InCheck) return;
  for (const tCastling& c : Castlings[gColor]) {
    if (!(CURRENT.CastleEp & c.Right)) continue;
    ASSERT(gSquare[KING_SLOT][gColor] == c.From);  // a right stands only with the king at home
    bool ok = true;
    for (int s : c.Empty)
      if (s && gBoard[s] != EMPTY) ok = false;
    // The attack scan costs more than the board probes, so it runs only once the path is clear.
    if (ok && IsEitherSquareAttacked(c.Safe[0], c.Safe[1])) ok = false;
    if (ok) PushMove(MakeMove(c.From, c.To, MOVE_TYPE_CASTLE));
  }
}

void GenerateQuietMoves() {
  ForEachPiece(B, GenerateB);
  ForEachPiece(N, GenerateN);
  ForEachPiece(Q, GenerateQ);
  ForEachPiece(R, GenerateR);
  GeneratePawns();
  GenerateCastling();
  GenerateK();
}
