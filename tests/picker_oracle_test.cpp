// The move picker against the brute-force generator, over positions from
// random games: every mode yields exactly the moves it should, each once,
// and leaves the position as it found it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "movegen/attack_dir.h"
#include "movegen/next_move.h"
#include "movegen/pseudo_valid.h"
#include "movegen/square_attacked.h"
#include "movegen/swap_off.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "search/history.h"
#include "tests/picker_helpers.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"

namespace {

std::vector<tMove> Quiet(const std::vector<tMove>& Moves) {
  std::vector<tMove> quiet;
  for (tMove m : Moves)
    if (m.Type < MOVE_TYPE_CAPT) quiet.push_back(m);
  return quiet;
}

// One random position: the oracle's sets against what every mode hands out.
void CheckPicker(std::mt19937& Random, const std::vector<tMove>& Stale) {
  // The picker brings the ply's attack words up to date and leaves its
  // list on the move stack until the ply is prepared again; both stay.
  BringAttacksUpToDate();
  PrepareNextMove();
  const tPositionSnapshot before = TakeSnapshot();
  const std::vector<tMove> legal = ReferenceLegalMoves();
  const std::vector<u32> legal_words = Words(legal);

  // Plain, then with a first move, killers from here or from another
  // position and random history values: the set must not change.
  std::vector<tMove> all = PickAll(GEN_ALL_MOVES);
  EXPECT_FALSE(HasDuplicates(all));
  EXPECT_EQ(Words(all), legal_words);

  auto pick = [&](const std::vector<tMove>& from) {
    tMove none;
    none.All = 0;
    return from.empty() ? none : from[Random() % from.size()];
  };
  for (auto& row : gHistory)
    for (int& v : row) v = (int)(Random() % 50);
  // Killers are quiet moves, of this position or of another one.
  CURRENT.Killer1 = pick(Quiet(legal));
  CURRENT.Killer2 = pick(Quiet(Stale));
  if (CURRENT.Killer1.All == CURRENT.Killer2.All) CURRENT.Killer2.All = 0;
  PrepareNextMove();
  tMove first = pick(Random() % 2 ? legal : Stale);
  if (first.All) SetFirstMove(first);
  all = PickRest(GEN_ALL_MOVES);
  EXPECT_FALSE(HasDuplicates(all));
  EXPECT_EQ(Words(all), legal_words);
  if (first.All && std::count(legal_words.begin(), legal_words.end(), first.All)) {
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].All, first.All);
  }

  EXPECT_EQ(PickerModeErrors(), "");
  for (auto& row : gHistory)
    for (int& v : row) v = 0;
  CURRENT.Killer1.All = CURRENT.Killer2.All = 0;
  EXPECT_EQ(ChangeSince(before), "");
}

TEST(PickerOracle, EveryModeYieldsExactlyItsMovesOverRandomGames) {
  std::mt19937 random(7);
  std::vector<tMove> stale;
  int positions = 0;
  ForEachRandomPosition(tRandomGames{}, [&] {
    CheckPicker(random, stale);
    stale = ReferencePseudoMoves();
    positions++;
    if (HasFailure()) FAIL() << "position " << CurrentFen();
  });
  EXPECT_GT(positions, 1000);
}

// The validity test accepts exactly the oracle's pseudo-legal moves, here
// and from the positions before (killers and hash moves of other nodes).
TEST(PickerOracle, ValidityTestAgreesWithTheOracle) {
  std::vector<tMove> candidates;
  ForEachRandomPosition(tRandomGames{}, [&] {
    BringAttacksUpToDate();
    const std::vector<tMove> pseudo = ReferencePseudoMoves();
    const std::vector<u32> words = Words(pseudo);
    if (candidates.size() > 400) candidates.erase(candidates.begin(), candidates.begin() + 200);
    candidates.insert(candidates.end(), pseudo.begin(), pseudo.end());
    for (tMove m : candidates) {
      const bool expected = std::binary_search(words.begin(), words.end(), m.All);
      const bool capture_type =
          m.Type == MOVE_TYPE_CAPT || m.Type == MOVE_TYPE_EN_PASSANT || m.Type == MOVE_TYPE_PROM_Q;
      ASSERT_EQ(IsPseudoValidMove(GEN_ALL_MOVES, m), expected)
          << MoveText(m) << " type " << (int)m.Type << " in " << CurrentFen();
      ASSERT_EQ(IsPseudoValidMove(GEN_CAPTURES, m), expected && capture_type)
          << MoveText(m) << " in " << CurrentFen();
    }
  });
}

// Every attack bit leads back to a piece of its kind and colour, and the
// castling attack test agrees with the brute-force attack words.
TEST(PickerOracle, AttackBitsAndSquareAttacksAgreeWithTheOracle) {
  static const int kKindOfGroup[7] = {P, N, N, B, R, Q, Q};
  ForEachRandomPosition(tRandomGames{}, [&] {
    BringAttacksUpToDate();
    for (int s = 0; s < 120; s++) {
      if (!IsOnBoard(s)) continue;
      ASSERT_EQ(IsSquareAttacked(s), ReferenceAttackers(s, gColor ^ 1) != 0)
          << SquareText(s) << " in " << CurrentFen();
      if (IsOnBoard(s + 1)) {
        ASSERT_EQ(IsEitherSquareAttacked(s, s + 1),
                  (ReferenceAttackers(s, gColor ^ 1) | ReferenceAttackers(s + 1, gColor ^ 1)) != 0)
            << SquareText(s) << " and its neighbour in " << CurrentFen();
      }
      if (!IS_PIECE(gBoard[s])) continue;
      for (int color = WHITE; color <= BLACK; color++)
        for (int bit = 0; bit < 29; bit++) {
          const tAttacks b = 1u << bit;
          if (!(gAttackers[color][s] & b) || (bit == 28 && color != gColor)) continue;
          const int from = AttackToSquare(b, s);
          const int piece = gBoard[from];
          ASSERT_EQ(piece & 7, bit == 28 ? K : kKindOfGroup[bit / 4])
              << SquareText(s) << " bit " << bit;
          ASSERT_EQ(ColorOf(piece), color) << SquareText(s) << " bit " << bit;
        }
    }
  });
}

}  // namespace
