#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "uci/read_line.h"

namespace {

// Runs InputAvailable in a child whose standard input is a pipe holding
// Pending; the child's exit code tells what it saw.
int ProbeWithPending(const char* Pending, bool CloseWriter) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[0], 0);
    close(fds[0]);
    if (*Pending && write(fds[1], Pending, 1) != 1) _exit(9);
    if (CloseWriter) close(fds[1]);
    if (!InputAvailable()) _exit(0);
    // The character must still be there for the next reader.
    _exit(getc(stdin) == *Pending ? 1 : 8);
  }
  close(fds[0]);
  close(fds[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InputAvailable, TellsWithoutWaitingAndKeepsTheCharacter) {
  EXPECT_EQ(ProbeWithPending("x", false), 1);
  EXPECT_EQ(ProbeWithPending("", false), 0);  // nothing yet: must not block
  EXPECT_EQ(ProbeWithPending("", true), 0);   // end of input
}

TEST(ReadLine, SplitsLinesAndReportsOverflow) {
  char text[] = "\r\n  go\r\nisready\rlonger line\n\nlast";
  FILE* f = fmemopen(text, sizeof text - 1, "r");
  ASSERT_NE(f, nullptr);
  char buf[8];
  bool overflow = true;
  ASSERT_TRUE(ReadLine(f, buf, sizeof buf, &overflow));
  EXPECT_STREQ(buf, "  go");
  EXPECT_FALSE(overflow);
  ASSERT_TRUE(ReadLine(f, buf, sizeof buf, &overflow));
  EXPECT_STREQ(buf, "isready");
  EXPECT_FALSE(overflow);
  ASSERT_TRUE(ReadLine(f, buf, sizeof buf, &overflow));
  EXPECT_STREQ(buf, "longer ");  // kept part of a line that did not fit
  EXPECT_TRUE(overflow);
  ASSERT_TRUE(ReadLine(f, buf, sizeof buf, &overflow));
  EXPECT_STREQ(buf, "last");
  EXPECT_FALSE(overflow);
  for (int i = 0; i < 3; i++) {
    EXPECT_FALSE(ReadLine(f, buf, sizeof buf, &overflow));
    EXPECT_STREQ(buf, "");
  }
  fclose(f);
}

}  // namespace
