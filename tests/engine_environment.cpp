#include <gtest/gtest.h>

#include <cstdio>

#include "position/set_board.h"
#include "tests/quiet_input.h"
#include "uci/print.h"
#include "uci/startup.h"

namespace {

// Every in-process test runs on an engine started as main starts it, but
// quiet, with the start position set up: a test that reads the engine's
// output clears gSilent itself.
class EngineEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    KeepStandardInputQuiet();
    // Unbuffered, as the command loop makes it: the poll tests the
    // descriptor for waiting input, which a buffer would have emptied.
    setbuf(stdin, nullptr);
    InitEngine();
    gSilent = 1;
    SetBoard(START_FEN);  // as the command loop does before its first line
  }
};

const testing::Environment* const kEngineEnvironment =
    testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
