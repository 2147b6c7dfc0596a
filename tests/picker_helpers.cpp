/*
 * Runs the move picker of the current ply to its end and compares what it hands out with a
 * brute-force generator. Picked moves are collected in order, then joined as text where the order
 * matters or reduced to sorted move words where only the set does. The mode check filters the
 * brute-force legal moves down to what each mode should give and gathers the differences as text.
 * Running a mode restarts the picker of the global position, except through PickRest, which
 * continues it.
 */
#include "tests/picker_helpers.h"

#include <algorithm>

#include "movegen/next_move.h"
#include "movegen/swap_off.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "tests/reference_moves.h"
#include "uci/move_text.h"

std::vector<tMove> PickAll(tMoveGen MoveGen) {
  PrepareNextMove();
  return PickRest(MoveGen);
}

std::vector<tMove> PickRest(tMoveGen MoveGen) {
  std::vector<tMove> moves;
  tMove m;
  // NextMove leaves its move made on the board, so the move has to be taken back before the next
  // one is asked for.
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

std::vector<u32> Words(const std::vector<tMove>& Moves) {
  std::vector<u32> words;
  for (tMove m : Moves) words.push_back(m.All);
  // Sorting makes lists comparable whatever their order and puts equal words side by side, which
  // adjacent_find in HasDuplicates relies on.
  std::sort(words.begin(), words.end());
  return words;
}

bool HasDuplicates(const std::vector<tMove>& Moves) {
  std::vector<u32> w = Words(Moves);
  return std::adjacent_find(w.begin(), w.end()) != w.end();
}

namespace {

// Outside check: the captures the capture modes hand out. Promotions by
// capture come only as queen promotions; a capture by a more valuable piece
// of a defended one is dropped when the swap-off test judges it losing.
std::vector<tMove> ExpectedCaptures(const std::vector<tMove>& Legal) {
  std::vector<tMove> out;
  for (tMove m : Legal) {
    if (m.Type == MOVE_TYPE_PROM_Q || m.Type == MOVE_TYPE_EN_PASSANT) {
      out.push_back(m);
    } else if (m.Type == MOVE_TYPE_CAPT) {
      // The low three bits of a board code are the kind of piece without its colour.
      const int a = gBoard[m.From] & 7;
      const int v = gBoard[m.To] & 7;
      const tAttacks ours = ReferenceAttackers(m.To, gColor);
      const tAttacks theirs = ReferenceAttackers(m.To, gColor ^ 1);
      // The swap-off test is asked only if the attacker is worth more than its victim and the
      // square is defended. A rook taking a lone knight is kept unasked; if a pawn guards the
      // knight, the test decides.
      const bool asked = PieceValue[a] > PieceValue[v] && theirs;
      if (!asked || !IsLosingCapture(a, v, ours, theirs)) out.push_back(m);
    }
  }
  return out;
}

std::vector<tMove> ExpectedQuietChecks(const std::vector<tMove>& Legal) {
  std::vector<tMove> out;
  // Castling and promotions are left out even when they give check.
  for (tMove m : Legal)
    if ((m.Type == MOVE_TYPE_SIMPLE || m.Type == MOVE_TYPE_SIMPLE_PAWN ||
         m.Type == MOVE_TYPE_DOUBLE_PAWN) &&
        ReferenceGivesCheck(m))
      out.push_back(m);
  return out;
}

// The moves of one mode against the expected set: once each, nothing else.
void CompareMode(std::string& Errors, const char* Mode, const std::vector<tMove>& Picked,
                 const std::vector<tMove>& Expected) {
  if (HasDuplicates(Picked) || Words(Picked) != Words(Expected))
    Errors += std::string(Mode) + ": " + MovesText(Picked) + "\n  expected: " +
              MovesText(Expected) + "\n";
}

}  // namespace

std::string PickerModeErrors() {
  std::string errors;
  const std::vector<tMove> legal = ReferenceLegalMoves();
  CompareMode(errors, "all moves", PickAll(GEN_ALL_MOVES), legal);
  // In check the capture modes owe every evasion, so the split into captures and quiet checks
  // below does not apply.
  if (ReferenceInCheck(gColor)) {
    CompareMode(errors, "captures in check", PickAll(GEN_CAPTURES), legal);
    CompareMode(errors, "captures and checks in check", PickAll(GEN_CAPTURES_CHECKS), legal);
    return errors;
  }
  const std::vector<tMove> captures = PickAll(GEN_CAPTURES);
  CompareMode(errors, "captures", captures, ExpectedCaptures(legal));
  const std::vector<tMove> with_checks = PickAll(GEN_CAPTURES_CHECKS);
  // The size is compared first because std::equal reads as many moves from with_checks as captures
  // holds. The split further down needs this prefix to match.
  if (with_checks.size() < captures.size() ||
      !std::equal(captures.begin(), captures.end(), with_checks.begin(),
                  [](tMove a, tMove b) { return a.All == b.All; })) {
    errors += "captures and checks: " + MovesText(with_checks) +
              "\n  do not begin with the captures " + MovesText(captures) + "\n";
    return errors;
  }
  const std::vector<tMove> checks(with_checks.begin() + captures.size(), with_checks.end());
  CompareMode(errors, "quiet checks", checks, ExpectedQuietChecks(legal));
  return errors;
}

std::string ChangeSince(const tPositionSnapshot& Before) {
  PrepareNextMove();
  return SnapshotDifference(Before, TakeSnapshot());
}

// Ranks are 16 apart on the board: "e4" gives 16 * 3 + 4 = 52.
int SquareOf(const char* Text) { return 16 * (Text[1] - '1') + (Text[0] - 'a'); }

// The type is taken as given, not worked out from the squares: e2e4 matches the generated pawn
// move only with MOVE_TYPE_DOUBLE_PAWN.
tMove MoveOf(const char* Text, int Type) {
  return MakeMove(SquareOf(Text), SquareOf(Text + 2), Type);
}
