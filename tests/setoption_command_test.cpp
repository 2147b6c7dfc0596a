#include "uci/setoption_command.h"

#include <gtest/gtest.h>

#include "position/set_board.h"
#include "search/hash_table.h"

namespace {

// Usable entries of a table of Mb MiB: 64-byte buckets of four, one given
// up to the alignment.
int EntriesOf(int Mb) { return 65536 * Mb - 4; }

class SetOption : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SetBoard(START_FEN)); }
  void TearDown() override { HashSetSize(16000000); }
};

// Values outside the announced range 1 to 1000 are taken to its nearest
// end, so the product with 1 MiB always fits and the table is never empty.
TEST_F(SetOption, HashValueIsClampedToTheAnnouncedRange) {
  const struct {
    const char* Text;
    int Mb;
  } cases[] = {
      {"name Hash value 1", 1},
      {"name Hash value 64", 64},
      {"name Hash value 1000", 1000},
      {"name Hash value 0", 1},
      {"name Hash value -5", 1},
      {"name Hash value 5000", 1000},
      {"name Hash value 99999999", 1000},
      {"name Hash value 4096", 1000},  // 4096 MiB is 2^32 bytes
      {"name Hash value 99999999999999999999", 1000},
      {"name Hash value -99999999999999999999", 1},
      {"name Hash value", 1},  // no digits read as 0
      {"name Hash value 12abc", 12},
      {"  name\tHash   value \t 3", 3},
      {"nameHashvalue2", 2},  // the words are matched by their first letters
  };
  for (const auto& c : cases) {
    HashSetSize(16000000);
    SetOptionCommand(c.Text);
    EXPECT_EQ(gHashEntries, EntriesOf(c.Mb)) << c.Text;
    // The new table works: an entry stored is found again.
    tMove move;
    move.All = 0;
    int lower = 0, upper = 0, lower_depth = 0, upper_depth = 0;
    HashWrite(move, -100, 100, 37, 1000, 5);
    EXPECT_TRUE(HashRead(move, lower, upper, lower_depth, upper_depth)) << c.Text;
    EXPECT_EQ(lower, 37) << c.Text;
  }
}

// Other options and incomplete lines leave the table as it is, contents included.
TEST_F(SetOption, AnythingButTheHashValueIsIgnored) {
  const char* const ignored[] = {
      "", "name", "name Hash", "name Hash 64", "name hash value 64", "name HASH value 64",
      "name Hashes value 64", "name Threads value 4", "Hash value 64", "name  value 64",
      "value 64",
  };
  for (const char* text : ignored) {
    HashSetSize(16000000);
    tMove move;
    move.All = 0;
    HashWrite(move, -100, 100, 37, 1000, 5);
    const char* const memory = gHashMemory;
    SetOptionCommand(text);
    EXPECT_EQ(gHashMemory, memory) << text;
    EXPECT_EQ(gHashEntries, 999996) << text;
    int lower = 0, upper = 0, lower_depth = 0, upper_depth = 0;
    EXPECT_TRUE(HashRead(move, lower, upper, lower_depth, upper_depth)) << text;
  }
}

}  // namespace
