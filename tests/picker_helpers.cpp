#include "tests/picker_helpers.h"

#include "movegen/next_move.h"
#include "position/make_move.h"
#include "uci/move_text.h"

std::vector<tMove> PickAll(tMoveGen MoveGen) {
  PrepareNextMove();
  return PickRest(MoveGen);
}

std::vector<tMove> PickRest(tMoveGen MoveGen) {
  std::vector<tMove> moves;
  tMove m;
  while (NextMove(MoveGen, m)) {
    UndoNextMove();
    moves.push_back(m);
  }
  return moves;
}

std::string MovesText(const std::vector<tMove>& Moves) {
  std::string text;
  for (tMove m : Moves) {
    if (!text.empty()) text += ' ';
    text += UciMoveString(m);
  }
  return text;
}

std::string PickAllText(tMoveGen MoveGen) { return MovesText(PickAll(MoveGen)); }

std::string ChangeSince(const tPositionSnapshot& Before) {
  PrepareNextMove();
  return SnapshotDifference(Before, TakeSnapshot());
}

int SquareOf(const char* Text) { return 16 * (Text[1] - '1') + (Text[0] - 'a'); }

tMove MoveOf(const char* Text, int Type) {
  return MakeMove(SquareOf(Text), SquareOf(Text + 2), Type);
}
