#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "position/board_state.h"
#include "position/set_board.h"
#include "search/score.h"
#include "search/search.h"
#include "search/search_globals.h"
#include "tests/play_move.h"
#include "tests/search_positions.h"
#include "tests/search_setup.h"

namespace {

const int kNoDraw = 1;  // any value but 0

struct tDrawCase {
  const char* Name;
  const char* Fen;
  const char* Game;  // moves played before the root
  const char* Path;  // moves of the search from the root to the node
  int Alpha, Beta;
  int Expected;  // kNoDraw: anything but 0
};

// A draw by rule scores 0 whatever the window, before the node looks at
// its moves; a window that excludes 0 shows it.
const tDrawCase kCases[] = {
    {"king and knight", kKnightOnly, "", "", 100, 200, 0},
    {"king and bishop", "8/8/3k4/8/2b5/8/8/4K3 w - - 0 1", "", "", 100, 200, 0},
    {"king and bishop, its side to move", "8/8/3k4/8/2b5/8/8/4K3 b - - 0 1", "", "", -200, -100, 0},
    {"king and two knights", "8/8/3k4/8/8/2NN4/8/4K3 w - - 0 1", "", "", 100, 200, kNoDraw},
    {"a minor piece each", "8/8/3k4/8/5n2/2B5/8/4K3 w - - 0 1", "", "", 100, 200, kNoDraw},
    {"king and knight against a pawn", "8/8/3k4/8/8/2N5/7p/4K3 w - - 0 1", "", "", 100, 200,
     kNoDraw},
    // Mated with the clock at 100: the rule comes first.
    {"fifty moves and mated", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 100 80", "", "", -SCORE_INF, SCORE_INF,
     0},
    {"forty-nine and a half moves and mated", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 99 80", "", "",
     -SCORE_INF, SCORE_INF, -SCORE_MATE},
    {"fifty moves", "r3k3/8/8/8/8/8/8/4K2R w - - 100 80", "", "", 100, 200, 0},
    {"fifty moves reached in the search", "r3k3/8/8/8/8/8/8/4K2R w - - 98 80", "", "h1h2 a8a7", 100,
     200, 0},
    // The root position again after both sides went out and back.
    {"root position again", START_FEN, "", "g1f3 g8f6 f3g1 f6g8", 100, 200, 0},
    {"root position again, the game before it", START_FEN, "e2e4 e7e5", "g1f3 g8f6 f3g1 f6g8", 100,
     200, 0},
    // A position of the game before the root: once is not enough, twice is.
    {"game position seen once", START_FEN, "g1f3 g8f6", "f3g1 f6g8", 100, 200, kNoDraw},
    {"game position seen twice", START_FEN, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6", "f3g1 f6g8", 100, 200,
     0},
};

void Play(const char* Moves) {
  std::istringstream in(Moves);
  std::string move;
  while (in >> move) ASSERT_TRUE(PlayText(move.c_str())) << move;
}

TEST(SearchDraws, ScoreZeroByRuleWhateverTheWindow) {
  for (const tDrawCase& c : kCases)
    for (const int depth : {0, 1, 3}) {
      SetUpSearch(c.Fen);
      Play(c.Game);
      gRootPlyIx = gPlyIx;
      Play(c.Path);
      const int v = Search(depth, c.Alpha, c.Beta, nullptr);
      if (c.Expected == kNoDraw) {
        EXPECT_NE(v, 0) << c.Name << " at depth " << depth;
      } else {
        EXPECT_EQ(v, c.Expected) << c.Name << " at depth " << depth;
      }
      // Nothing is stored for a draw by rule.
      if (c.Expected == 0 && depth > 0) {
        EXPECT_FALSE(ProbeHash().Hit) << c.Name;
      }
    }
}

}  // namespace
