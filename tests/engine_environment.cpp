#include <gtest/gtest.h>
#include <unistd.h>

#include "position/set_board.h"
#include "uci/print.h"
#include "uci/startup.h"

namespace {

// Every in-process test runs on an engine started as main starts it, but
// quiet, with the start position set up: a test that reads the engine's
// output clears gSilent itself.
class EngineEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // The search polls standard input; in-process searches must find it
    // open and quiet, whatever the test runner left there: the write end
    // stays open and nothing is ever written to it.
    int fds[2];
    if (pipe(fds) == 0) {
      dup2(fds[0], 0);
      close(fds[0]);
    }
    InitEngine();
    gSilent = 1;
    SetBoard(START_FEN);  // as the command loop does before its first line
  }
};

const testing::Environment* const kEngineEnvironment =
    testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
