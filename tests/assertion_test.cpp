#include <gtest/gtest.h>

#include "tests/assertions_enabled.h"

#include "position/assertion.h"

namespace {

int gProbe = 0;
#define PROBE_PLUS_ONE (gProbe + 1)

// The report names the expression as computed, after macro expansion, with
// the place it failed; the process ends abnormally.
TEST(AssertionDeathTest, ReportsExpandedExpressionAndAborts) {
  SKIP_WITHOUT_ASSERTIONS();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(ASSERT(PROBE_PLUS_ONE == 0),
               "assertion_test\\.cpp:[0-9]+: .*TestBody.*Assertion `\\(gProbe \\+ 1\\) == 0' failed");
}

TEST(Assertion, HoldingExpressionPasses) {
  ASSERT(PROBE_PLUS_ONE == 1);
  SUCCEED();
}

}  // namespace
