// Clocks at the edge of the 32-bit range: no overflow, limits that grow
// with the clock, and the plain formula wherever it fits 32 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>

#include "position/set_board.h"
#include "search/limits.h"
#include "search/search_globals.h"
#include "tests/engine_output.h"
#include "uci/go_command.h"

namespace {

constexpr u64 INF = TIME_INFINITE;

TEST(TimeAllotment, HugeClocksFromTheGoLine) {
  struct {
    const char* Fen;
    const char* Text;
    u64 Soft;
    u64 Hard;
  } cases[] = {
      // T / 35 + I passes 2^31 - 1; the hard limit is 0.8 of the clock.
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", " wtime 2147483647 winc 2147483647", 1104420161, 1717986917},
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", " wtime 2147483647 winc 2147483647 movestogo 1", 1610612735,
       1717986917},
      // movestogo + 1 passes 2^31 - 1.
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", " wtime 2147483647 winc 2147483647 movestogo 2147483647",
       1073741823, 1717986917},
      // A hard limit below 1 ms is raised to 1 ms, so the clock is still tested.
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", " wtime 2147483647 movestogo 2147483647", 0, 1},
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", " wtime 0 winc 2147483647", 1073741823, 1},
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", " wtime 1 winc 2147483647 movestogo 1", 1073741823, 1},
      // Texts beyond the range are saturated, below zero taken as 0.
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", " wtime 99999999999999999999 winc 99999999999999999999",
       1104420161, 1717986917},
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", " wtime 2147483648", 26843545, 107374182},
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", " wtime 3000000000 movestogo -7", 26843545, 107374182},
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", " wtime -99999999999999999999 winc 5", 2, 1},
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", " movetime 99999999999999999999", INF, 2147483647},
      {"8/8/8/4k3/8/8/8/4K3 b - - 0 1", " btime 99999999999 binc 99999999999 wtime 1", 1104420161,
       1717986917},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SetBoard(c.Fen));
    const std::string out = CaptureGo(c.Text);
    EXPECT_EQ(gSoftLimit, c.Soft) << "go" << c.Text;
    EXPECT_EQ(gHardLimit, c.Hard) << "go" << c.Text;
    EXPECT_EQ(LinesStarting(out, "bestmove ").size(), 1u) << out;
  }
  SetBoard(START_FEN);
}

struct tLimits {
  u64 Soft;
  u64 Hard;
};

tLimits Allot(int Time, int Increment, int MovesToGo, bool ClockGiven) {
  gSoftLimit = gHardLimit = TIME_INFINITE;
  AllotTime(Time, Increment, MovesToGo, ClockGiven);
  return {gSoftLimit, gHardLimit};
}

// The allotment in 32-bit integers as the protocol defines it, with a hard
// limit of at least 1 ms, also for an empty clock when a clock was given;
// false where the base or the move count does not fit.
bool Formula(int T, int I, int MovesToGo, bool ClockGiven, tLimits* Out) {
  if (T <= 0 && I <= 0 && !ClockGiven) {
    *Out = {INF, INF};
    return true;
  }
  if (MovesToGo == INT_MAX) return false;
  const int m = MovesToGo > 0 ? MovesToGo + 1 : I > 0 ? 35 : 40;
  if ((long long)(T / m) + I > INT_MAX) return false;
  const int b = T / m + I;
  const u64 hard = (u64)((double)b + (double)b);
  const u64 share = (u64)(T * (T <= 2999 ? 0.5 : 0.8));
  *Out = {(u64)(b * 0.5), std::max<u64>(hard < share ? hard : share, 1)};
  return true;
}

// Small, medium and huge values alike, with the edges that matter.
int Draw(std::mt19937& Random) {
  static const int kEdges[] = {0,    1,    2,    34,   35,          36,          39,     40,
                               41,   2998, 2999, 3000, 3001,        INT_MAX / 2, 1 << 30, INT_MAX - 1,
                               INT_MAX};
  if (Random() % 4 == 0) return kEdges[Random() % (sizeof kEdges / sizeof kEdges[0])];
  const int bits = (int)(Random() % 32);
  return (int)(Random() & ((1u << bits) - 1) & INT_MAX);
}

TEST(TimeAllotment, LargerClockNeverGivesSmallerLimitsAndSmallOnesFollowTheFormula) {
  std::mt19937 random(20240611);
  int compared = 0;
  for (int sample = 0; sample < 200000; sample++) {
    const int t = Draw(random), i = Draw(random), m = Draw(random);
    const bool clock = random() % 2 == 0;
    const tLimits limits = Allot(t, i, m, clock);
    const std::string where = "wtime " + std::to_string(t) + " winc " + std::to_string(i) +
                              " movestogo " + std::to_string(m) + (clock ? " (a clock given)" : "");
    tLimits expected;
    if (Formula(t, i, m, clock, &expected)) {
      compared++;
      ASSERT_EQ(limits.Soft, expected.Soft) << where;
      ASSERT_EQ(limits.Hard, expected.Hard) << where;
    }
    if (t <= 0 && i <= 0 && !clock) continue;  // nothing allotted
    // Never more than the clock holds, and never no clock test at all.
    ASSERT_LE(limits.Hard, std::max<u64>((u64)t, 1)) << where;
    ASSERT_GE(limits.Hard, 1u) << where;
    // One millisecond more, and a clock drawn anywhere above.
    for (const int more : {t == INT_MAX ? t : t + 1, t + (int)(random() % ((u64)INT_MAX - t + 1))}) {
      const tLimits larger = Allot(more, i, m, clock);
      ASSERT_GE(larger.Soft, limits.Soft) << where << " against wtime " << more;
      ASSERT_GE(larger.Hard, limits.Hard) << where << " against wtime " << more;
    }
  }
  EXPECT_GT(compared, 100000);
}

}  // namespace
