// Queen promotions, pushes and captures, best capture first.
#include "movegen/next_move.h"
#include "movegen/picker_stages.h"
#include "position/assertion.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/directions.h"

static int SeventhRank() { return gColor == WHITE ? 6 * 16 : 1 * 16; }

tStep EnterPromotions(tMoveGen MoveGen, tMove& Move) {
  const int* const rank = &gBoard[SeventhRank()];
  // Only our pawns carry our pawn kind bit, so the union of the rank's cells
  // answers without a branch per cell.
  int cells = 0;
  for (int f = 0; f < 8; f++) cells |= rank[f];
  const int own_pawn = MASK_ONLINE_P >> (gColor ^ 1);
  if (!(cells & own_pawn)) return EnterCaptureGroup(MOVE_STATE_CAPT_Q, MoveGen, Move);
  CURRENT.MoveState = MOVE_STATE_PROMOTION;
  CURRENT.PromDone = 0;
  return PromotionStage(MoveGen, Move);
}

// Every call scans afresh: the board is the same at every call of the ply,
// so the candidate numbers that PromDone refers to are stable.
tStep PromotionStage(tMoveGen MoveGen, tMove& Move) {
  const int pawn = PieceCode[P][gColor];
  const int forward = PawnPushDir[gColor];
  int count = 0;
  int best = -1;
  int best_value = -1;
  for (int s = SeventhRank(); s < SeventhRank() + 8; s++) {
    if (gBoard[s] != pawn) continue;
    // Towards the lower file, straight ahead, towards the higher file.
    for (int side = -1; side <= 1; side++) {
      const int to = s + forward + side;
      const int target = gBoard[to];
      int value;
      if (side == 0) {
        if (target != EMPTY) continue;
        value = 0;
      } else {
        if (!IsEnemyPiece(target)) continue;
        value = (target & 7) + 1;
      }
      if (!(CURRENT.PromDone & (1 << count)) && value > best_value) {
        best = count;
        best_value = value;
        Move = MakeMove(s, to, MOVE_TYPE_PROM_Q);
      }
      count++;
    }
  }
  ASSERT(count <= 14);
  if (best < 0) return EnterCaptureGroup(MOVE_STATE_CAPT_Q, MoveGen, Move);
  CURRENT.PromDone |= 1 << best;
  return STEP_CANDIDATE;
}
