/*
 * Checks the hash signatures in the current board record and the bookkeeping of the move stack.
 * Positions are set from FEN text and their signatures compared as whole values or as XOR
 * differences. Further tests play and undo moves through the shared globals CURRENT, gMoveIx and
 * gPlyIx, so each sets up its own board first.
 */
#include <gtest/gtest.h>

#include "position/board.h"
#include "position/board_state.h"
#include "position/keys.h"
#include "position/make_move.h"
#include "position/set_board.h"
#include "tests/play_move.h"

namespace {

struct tSigs {
  u64 Signature, Pawn;
  u32 Mat;
};

tSigs Of(const char* Fen) {
  EXPECT_TRUE(SetBoard(Fen)) << Fen;
  return {CURRENT.Signature, CURRENT.PawnSignature, CURRENT.MatSignature};
}

TEST(Signatures, WhatTheSignatureDependsOn) {
  const char* base = "r3k2r/ppp5/8/8/8/8/5PPP/R3K2R w KQkq - 0 1";
  const tSigs a = Of(base);
  EXPECT_EQ(Of("r3k2r/ppp5/8/8/8/8/5PPP/R3K2R w KQkq - 57 9").Signature, a.Signature);
  EXPECT_EQ(Of("r3k2r/ppp5/8/8/8/8/5PPP/R3K2R b KQkq - 0 1").Signature, a.Signature ^ gColorKey);
  // Castling states combine by XOR: 0xF0 is KQkq and 0x60 is Kq, so the signatures differ by the
  // key at index 0x90.
  EXPECT_EQ(Of("r3k2r/ppp5/8/8/8/8/5PPP/R3K2R w Kq - 0 1").Signature,
            a.Signature ^ gCastleEpKey[0xF0 ^ 0x60]);
  // Material only counts pieces; pawns only count pawns.
  const tSigs moved = Of("r3k2r/ppp5/8/8/8/8/5PPP/R2K3R w - - 0 1");
  EXPECT_EQ(moved.Mat, a.Mat);
  EXPECT_EQ(moved.Pawn, a.Pawn);
  EXPECT_NE(moved.Signature, a.Signature);
  EXPECT_EQ(Of("r3k2r/1pp5/p7/8/8/8/5PPP/R3K2R w - - 0 1").Mat, a.Mat);
  EXPECT_NE(Of("r3k2r/1pp5/p7/8/8/8/5PPP/R3K2R w - - 0 1").Pawn, a.Pawn);
  EXPECT_NE(Of("r3k2r/pp6/8/8/8/8/5PPP/R3K2R w - - 0 1").Mat, a.Mat);
  EXPECT_EQ(Of("r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1").Pawn, 0u);
  EXPECT_EQ(Of("4k3/8/8/8/8/8/8/4K3 w - - 0 1").Mat, 0u);
}

TEST(Signatures, KingMovesKeepTheMaterialSignature) {
  ASSERT_TRUE(SetBoard("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1"));
  const u32 mat = CURRENT.MatSignature;
  ASSERT_TRUE(PlayText("e1d2"));
  ASSERT_TRUE(PlayText("e8d7"));
  EXPECT_EQ(CURRENT.MatSignature, mat);
  EXPECT_EQ(CURRENT.MatSignature, GetMatSignature());
}

TEST(Records, EnteringAndLeavingPliesKeepsTheMoveStackSlices) {
  ASSERT_TRUE(SetBoard(START_FEN));
  CURRENT.NrMoves = 20;  // as if the picker had listed 20 moves
  gMoveIx = 20;
  ASSERT_TRUE(PlayText("e2e4"));
  EXPECT_EQ(CURRENT.StartIx, 20);
  EXPECT_EQ(CURRENT.NrMoves, 0);
  CURRENT.NrMoves = 5;
  // The first ply starts at 20 and lists 5 moves, so the next slice starts at 25. Undoing must
  // bring gMoveIx back to 25, then to 20.
  gMoveIx = 25;
  ASSERT_TRUE(PlayText("e7e5"));
  EXPECT_EQ(CURRENT.StartIx, 25);
  UndoNextMove();
  EXPECT_EQ(gMoveIx, 25);
  EXPECT_EQ(gPlyIx, 1);
  UndoNextMove();
  EXPECT_EQ(gMoveIx, 20);
  EXPECT_EQ(gPlyIx, 0);
  CURRENT.NrMoves = 0;
  gMoveIx = 0;
}

}  // namespace
