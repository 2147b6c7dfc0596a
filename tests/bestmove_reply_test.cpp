// A root without a legal move still gets its one "bestmove" line, with the
// null move and never the move of an earlier search.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "position/set_board.h"
#include "tests/engine_output.h"

namespace {

TEST(BestMoveReply, RootWithoutLegalMovesAnswersTheNullMove) {
  const char* const kRoots[] = {
      "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",  // White mated
      "rnbqkbnr/ppppp2p/5p2/6pQ/4P3/8/PPPP1PPP/RNB1KBNR b KQkq - 1 3",  // Black mated
      "6rk/5Npp/8/8/8/8/8/6K1 b - - 0 1",                               // Black smothered
      "7k/8/8/8/8/8/5q2/7K w - - 0 1",                                  // White stalemated
      "7k/5Q2/8/8/8/8/8/7K b - - 0 1",                                  // Black stalemated
      "k7/P7/K7/8/8/8/8/8 b - - 0 1",                                   // Black stalemated by a pawn
  };
  // Stalemate runs its passes up to the stop rules, mate ends after one; both at once.
  const char* const kGoTexts[] = {" depth 1", " depth 7", " wtime 1000", " infinite", " movetime 100"};
  for (const char* root : kRoots) {
    for (const char* text : kGoTexts) {
      // An earlier search leaves a move behind that must not come back.
      ASSERT_TRUE(SetBoard(START_FEN));
      const std::string before = CaptureGo(" depth 2");
      ASSERT_EQ(LinesStarting(before, "bestmove ").size(), 1u) << before;
      ASSERT_NE(LinesStarting(before, "bestmove ")[0], "bestmove 0000 ") << before;

      ASSERT_TRUE(SetBoard(root));
      // In infinite mode the reply waits for "stop".
      const bool infinite = strcmp(text, " infinite") == 0;
      EXPECT_EQ(CaptureGo(text, infinite ? "stop\n" : nullptr),
                std::string("info hashfull 0\n") + (infinite ? "info stop command received\n" : "") +
                    "bestmove 0000 \n")
          << root << "\ngo" << text;
    }
  }
  SetBoard(START_FEN);
}

}  // namespace
