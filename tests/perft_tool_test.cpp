// The perft tool answers as a perft debugger (perftree) expects: one line
// per root move with its count, an empty line, the total.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct tRun {
  std::string Output;  // standard output and standard error together
  int Status;
};

tRun RunPerft(const std::string& Arguments) {
  const std::string command = std::string(QUELM_PERFT_BINARY) + " " + Arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  tRun run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Output.append(buffer, n);
  const int status = pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const char* const kStart = "'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1'";

TEST(PerftTool, CountsByRootMove) {
  const tRun run = RunPerft(std::string("2 ") + kStart);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output,
            "a2a3 20\na2a4 20\nb1a3 20\nb1c3 20\nb2b3 20\nb2b4 20\nc2c3 20\nc2c4 20\n"
            "d2d3 20\nd2d4 20\ne2e3 20\ne2e4 20\nf2f3 20\nf2f4 20\ng1f3 20\ng1h3 20\n"
            "g2g3 20\ng2g4 20\nh2h3 20\nh2h4 20\n\n400\n");
}

TEST(PerftTool, PlaysTheMovesFirst) {
  // 1. e4 d5 2. exd5 Kd7, played or set up: the same counts.
  const tRun played = RunPerft(std::string("3 ") + kStart + " 'e2e4 d7d5 e4d5 e8d7'");
  const tRun set_up = RunPerft("3 'rnbq1bnr/pppkpppp/8/3P4/8/8/PPPP1PPP/RNBQKBNR w KQ - 1 3'");
  EXPECT_EQ(played.Status, 0);
  EXPECT_EQ(played.Output, set_up.Output);
  EXPECT_NE(played.Output.find("\nd5d6 "), std::string::npos) << played.Output;

  const tRun promotion = RunPerft("1 '4k3/1P6/8/8/8/8/8/4K3 w - - 0 1' ''");
  EXPECT_EQ(promotion.Status, 0);
  EXPECT_EQ(promotion.Output,
            "b7b8b 1\nb7b8n 1\nb7b8q 1\nb7b8r 1\ne1d1 1\ne1d2 1\ne1e2 1\ne1f1 1\ne1f2 1\n\n9\n");
}

TEST(PerftTool, DepthZeroIsOneLeaf) {
  const tRun run = RunPerft(std::string("0 ") + kStart);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output, "\n1\n");
}

TEST(PerftTool, RefusesBadInput) {
  const char* const cases[] = {
      "",                                   // no arguments
      "2",                                  // no FEN
      "x '4k3/8/8/8/8/8/8/4K3 w - - 0 1'",  // depth not a number
      "-1 '4k3/8/8/8/8/8/8/4K3 w - - 0 1'",
      "2 '4k3/8/8/8/8/8/8/4K3 x - - 0 1'",  // bad side field
      "2 '8/8/8/8/8/8/8/8 w - - 0 1'",      // no kings
      "2 '4k3/8/8/8/8/8/8/4K3 w - - 0 1' 'e1e2 e8e9'",
      "2 '4k3/8/8/8/8/8/8/4K3 w - - 0 1' 'e1e3'",
  };
  for (const char* c : cases) {
    const tRun run = RunPerft(c);
    EXPECT_EQ(run.Status, 2) << c;
    EXPECT_EQ(run.Output.rfind("quelm-perft", 0) == 0 || run.Output.rfind("usage", 0) == 0, true)
        << c << ": " << run.Output;
  }
}

}  // namespace
