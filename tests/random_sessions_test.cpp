// Random sessions with the engine process: valid and malformed lines of
// every kind mixed, searches stopped or left to end, lines arriving while
// they run, input ended anywhere (see random_sessions.h for what is
// checked). CI runs a few blocks of seeds on the checked engine; by hand,
//   QUELM_SESSIONS=10000 [QUELM_SESSION_SEED=FIRST] [QUELM_SESSION_ENGINE=build/release/quelm]
//       build/checked/tests/quelm_tests --gtest_filter='RandomSessionsByHand.*'
// runs that many sessions from seed FIRST (default 1000000) and prints the tally.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/random_sessions.h"

namespace {

const unsigned kSessionsPerBlock = 10;

class RandomSessions : public testing::TestWithParam<unsigned> {};

TEST_P(RandomSessions, TheEngineAnswersAsTheModelSays) {
  tSessionTally tally;
  for (unsigned seed = GetParam() * kSessionsPerBlock; seed < (GetParam() + 1) * kSessionsPerBlock;
       seed++) {
    const std::string failure = RunRandomSession(seed, nullptr, tally);
    if (!failure.empty()) ADD_FAILURE() << "session " << seed << ": " << failure;
  }
  printf("%s\n", tally.Text().c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessions, testing::Range(0u, 4u));

TEST(RandomSessionsByHand, AsManyAsTheEnvironmentSays) {
  const char* count = getenv("QUELM_SESSIONS");
  if (count == nullptr) GTEST_SKIP() << "QUELM_SESSIONS=N runs N sessions";
  const char* first_text = getenv("QUELM_SESSION_SEED");
  const unsigned first = first_text ? (unsigned)strtoul(first_text, nullptr, 10) : 1000000u;
  const char* engine = getenv("QUELM_SESSION_ENGINE");
  const unsigned n = (unsigned)strtoul(count, nullptr, 10);
  tSessionTally tally;
  int failures = 0;
  for (unsigned seed = first; seed < first + n; seed++) {
    const std::string failure = RunRandomSession(seed, engine, tally);
    if (!failure.empty() && ++failures <= 5) ADD_FAILURE() << "session " << seed << ": " << failure;
    if ((seed - first + 1) % 500 == 0) printf("%s\n", tally.Text().c_str());
  }
  printf("%s; %d failed\n", tally.Text().c_str(), failures);
  EXPECT_EQ(failures, 0);
}

}  // namespace
