// Forced mates solved by the search, each checked against a brute-force
// solver that knows nothing of the engine's search or move picker. Every
// position runs also as its colour mirror.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "position/board.h"
#include "position/make_move.h"
#include "position/set_board.h"
#include "search/iterate.h"
#include "search/score.h"
#include "search/search_globals.h"
#include "tests/mirror_fen.h"
#include "tests/play_move.h"
#include "tests/position_text.h"
#include "tests/reference_moves.h"
#include "uci/print.h"

namespace {

// The brute-force solver, on the oracle's legal moves. Answers are kept
// by position, for the lines that transpose.
struct tKnown {
  int FalseUpTo = 0;  // the answer is false for every count up to this
  int TrueFrom = 99;  // and true from this count on
};
std::unordered_map<std::string, tKnown> gMatesKnown, gMatedKnown;

// The position without its clocks, which the answers do not depend on.
std::string PositionKey() {
  const std::string fen = CurrentFen();
  return fen.substr(0, fen.rfind(' ', fen.rfind(' ') - 1));
}

template <typename tSolve>
bool Remember(std::unordered_map<std::string, tKnown>& Known, int Moves, tSolve Solve) {
  const std::string key = PositionKey();
  const tKnown known = Known[key];
  if (Moves <= known.FalseUpTo) return false;
  if (Moves >= known.TrueFrom) return true;
  const bool answer = Solve();
  tKnown& entry = Known[key];
  if (answer)
    entry.TrueFrom = std::min(entry.TrueFrom, Moves);
  else
    entry.FalseUpTo = std::max(entry.FalseUpTo, Moves);
  return answer;
}

bool IsCheckmate() {
  if (!ReferenceInCheck(gColor)) return false;
  for (tMove m : ReferencePseudoMoves())
    if (ReferenceIsLegal(m)) return false;
  return true;
}

bool MatesWithin(int Moves);

// Whether the side to move is mated within Moves moves of the opponent,
// however it defends (0: mated now).
bool MatedWithin(int Moves) {
  if (Moves == 0) return IsCheckmate();
  return Remember(gMatedKnown, Moves, [&] {
    const std::vector<tMove> legal = ReferenceLegalMoves();
    if (legal.empty()) return ReferenceInCheck(gColor);
    for (tMove m : legal) {
      PlayMove(m);
      const bool mated = MatesWithin(Moves);
      UndoNextMove();
      if (!mated) return false;
    }
    return true;
  });
}

// Whether the side to move mates within Moves of its moves, however the
// opponent defends.
bool MatesWithin(int Moves) {
  return Remember(gMatesKnown, Moves, [&] {
    // Checks first, as mating lines mostly begin with one; only a check
    // can mate at once.
    std::vector<tMove> checks, others;
    for (tMove m : ReferenceLegalMoves()) (ReferenceGivesCheck(m) ? checks : others).push_back(m);
    if (Moves > 1) checks.insert(checks.end(), others.begin(), others.end());
    for (tMove m : checks) {
      PlayMove(m);
      const bool mates = MatedWithin(Moves - 1);
      UndoNextMove();
      if (mates) return true;
    }
    return false;
  });
}

// Mate > 0: the side to move mates in Mate moves and no sooner. Mate < 0:
// it is mated in -Mate moves and can hold out no longer.
bool IsExactMate(int Mate) {
  if (Mate > 0) return MatesWithin(Mate) && !(Mate > 1 && MatesWithin(Mate - 1));
  return MatedWithin(-Mate) && !MatedWithin(-Mate - 1);
}

struct tMateCase {
  const char* Idea;
  const char* Fen;
  int Mate;  // as in "score mate N": > 0 the side to move mates, < 0 it is mated
};

const tMateCase kMates[] = {
    {"back rank", "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", 1},
    {"scholar's mate", "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 1},
    {"smothered", "6rk/6pp/8/6N1/8/8/8/6K1 w - - 0 1", 1},
    {"promotion", "7k/4P3/6K1/8/8/8/8/8 w - - 0 1", 1},
    {"en passant opens the rank", "8/4N3/7p/R3Pp1k/8/7K/8/8 w - f6 0 1", 1},
    {"fool's mate", "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2", 1},
    {"smothered in the corner", "6k1/8/8/8/6n1/8/6PP/6RK b - - 0 1", 1},
    {"promotion with the king's help", "8/8/8/8/8/1k6/3p4/1K6 b - - 0 1", 1},
    {"queen sacrifice, rook mates", "4kb1r/p2n1ppp/4q3/4p1B1/4P3/1Q6/PPP2PPP/2KR4 w k - 1 16", 2},
    {"Legal's mate", "rn1qkbnr/ppp2p1p/3p2p1/4N3/2B1P3/2N5/PPPP1PPP/R1BbK2R w KQkq - 0 6", 2},
    {"rook, quiet king move first", "7k/8/8/6K1/8/8/8/R7 w - - 0 1", 2},
    {"queen, quiet king move first", "k7/8/8/2K5/8/8/8/6Q1 w - - 0 1", 2},
    {"Anastasia's mate", "q4rk1/pp3ppp/8/3NR3/8/3Q4/5PPP/6K1 w - - 0 1", 3},
    {"rook against king", "6k1/8/8/5K2/8/8/8/R7 w - - 0 1", 3},
    {"queen against king", "k7/8/8/3K4/8/8/8/6Q1 w - - 0 1", 3},
    {"Philidor's legacy", "r6k/pp4pp/8/4N3/2Q5/8/PPP3PP/6K1 w - - 0 1", 4},
    {"queen drives the king", "7k/8/8/8/4K3/8/8/1Q6 w - - 0 1", 4},
    {"only move into the rook's mate", "k7/2K5/8/8/8/8/8/1R6 b - - 0 1", -1},
    {"double check, then smothered", "r5k1/pp4pp/7N/8/2Q5/8/PPP3PP/6K1 b - - 0 1", -2},
    {"rook against king, mated", "3k4/8/3K4/8/8/8/8/7R b - - 0 1", -2},
    {"forced into Philidor's legacy", "r6k/pp3Npp/8/8/2Q5/8/PPP3PP/6K1 b - - 0 1", -3},
    {"queen against king, mated", "7k/8/8/8/4K3/8/8/1Q6 b - - 0 1", -4},
};

// Each case as given and as its colour mirror.
std::vector<tMateCase> BothColours() {
  static std::vector<std::string> mirrors;  // owns the mirrored texts
  std::vector<tMateCase> cases;
  mirrors.reserve(std::size(kMates));
  for (const tMateCase& c : kMates) {
    cases.push_back(c);
    mirrors.push_back(MirrorFen(c.Fen));
    cases.push_back({c.Idea, mirrors.back().c_str(), c.Mate});
  }
  return cases;
}

struct tSearch {
  int Passes;
  int Score;
  tMove Best;
  std::string LastInfo;  // the last "info depth" line
  std::string Output;
};

// Iterate on the current position without a depth limit: a mate score
// ends the passes. The soft limit only ends a search that fails.
tSearch SearchCurrent(tMove Unset) {
  gSoftLimit = 20000;
  gHardLimit = 60000;
  tSearch s;
  s.Best = Unset;
  s.Score = 12345;
  gSilent = 0;
  testing::internal::CaptureStdout();
  s.Passes = Iterate(0, &s.Score, &s.Best);
  s.Output = testing::internal::GetCapturedStdout();
  gSilent = 1;
  std::istringstream lines(s.Output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("info depth ", 0) == 0) s.LastInfo = line;
  return s;
}

// The words of an info line after Key, up to the next keyword or the end.
std::vector<std::string> WordsAfter(const std::string& Line, const std::string& Key) {
  std::istringstream in(Line);
  std::vector<std::string> words;
  bool found = false;
  for (std::string w; in >> w;) {
    if (found) words.push_back(w);
    if (w == Key) found = true;
  }
  return words;
}

TEST(MateSuite, BruteForceConfirmsEveryMateLength) {
  for (const tMateCase& c : BothColours()) {
    ASSERT_TRUE(SetBoard(c.Fen)) << c.Fen;
    EXPECT_TRUE(IsExactMate(c.Mate)) << c.Idea << ": " << c.Fen << " is not mate " << c.Mate;
  }
}

TEST(MateSuite, SearchReportsTheMateWithALegalMatingLine) {
  for (const tMateCase& c : BothColours()) {
    SCOPED_TRACE(std::string(c.Idea) + ": " + c.Fen);
    ASSERT_TRUE(SetBoard(c.Fen));
    tMove unset;
    unset.All = 0;
    const tSearch s = SearchCurrent(unset);

    // The exact distance: mated at ply 2N - 1 (giving mate) or 2N (mated).
    const int plies = c.Mate > 0 ? 2 * c.Mate - 1 : -2 * c.Mate;
    EXPECT_EQ(s.Score, c.Mate > 0 ? SCORE_MATE - plies : -SCORE_MATE + plies);
    EXPECT_NE(s.LastInfo.find(" score mate " + std::to_string(c.Mate) + " "), std::string::npos)
        << s.LastInfo;

    const std::vector<std::string> pv = WordsAfter(s.LastInfo, "pv");
    ASSERT_FALSE(pv.empty()) << s.LastInfo;
    EXPECT_EQ(pv[0], MoveText(s.Best));
    EXPECT_EQ((int)pv.size(), plies) << s.LastInfo;
    int played = 0;
    for (const std::string& text : pv) {
      const tMove m = FindMove(text.c_str());
      ASSERT_NE(m.All, 0u) << text << " is not legal in " << CurrentFen();
      PlayMove(m);
      played++;
      // The line keeps the mate: the side that moved still wins (or still
      // loses) in the moves left, whatever the answer.
      const int left = (plies - played + 1) / 2;
      const bool mover_mates = (played % 2 == 1) == (c.Mate > 0);
      if (played < plies) {
        EXPECT_TRUE(mover_mates ? MatedWithin(left) : MatesWithin(left))
            << "after " << text << " in " << s.LastInfo;
      }
    }
    if (played == plies) {
      EXPECT_TRUE(IsCheckmate()) << s.LastInfo;
    }
    while (played-- > 0) UndoNextMove();
  }
}

TEST(MateSuite, FinishedRootHasNoBestMove) {
  const struct {
    const char* Fen;
    int Score;
    int Passes;  // a mate ends the first pass; a stalemate runs all 99
  } kCases[] = {
      {"R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", -SCORE_MATE, 1},
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", -SCORE_MATE, 1},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0, 100},
      {"k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", 0, 100},
  };
  for (const auto& c : kCases)
    for (const std::string& fen : {std::string(c.Fen), MirrorFen(c.Fen)}) {
      SCOPED_TRACE(fen);
      ASSERT_TRUE(SetBoard(fen.c_str()));
      ASSERT_TRUE(ReferenceLegalMoves().empty());
      const tMove unset = MakeMove(0x14, 0x34, MOVE_TYPE_DOUBLE_PAWN);
      const tSearch s = SearchCurrent(unset);
      EXPECT_EQ(s.Best.All, unset.All);
      EXPECT_EQ(s.Score, c.Score);
      EXPECT_EQ(s.Passes, c.Passes);
      EXPECT_EQ(s.Output, "info hashfull 0\n");
    }
}

}  // namespace
