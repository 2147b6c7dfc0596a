#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// The lines that ReadLine gives from Text after a line was begun with
// Begun (as by the poll of a search): each line's text, marked when it was
// too long, until ReadLine has reported the end of input three times.
std::vector<std::string> ReadLines(std::string Text, const char* Begun = "") {
  ClearLine();
  for (const char* p = Begun; *p; p++) EXPECT_FALSE(TakeLineChar(*p));
  FILE* f = fmemopen(Text.data(), Text.size(), "r");
  EXPECT_NE(f, nullptr);
  std::vector<std::string> lines;
  if (f == nullptr) return lines;
  for (int ends = 0; ends < 3;) {
    if (!ReadLine(f)) {
      EXPECT_EQ(gLineLength, 0);
      ends++;
      continue;
    }
    EXPECT_EQ(strlen(gLine), (size_t)gLineLength);
    lines.push_back(gLineTooLong ? "too long: " + std::string(gLine).substr(0, 8) : std::string(gLine));
    ClearLine();
  }
  fclose(f);
  return lines;
}

const int kLongest = BufferSize - 1;

TEST(ReadLine, SplitsLinesAtEveryLineEndAndRefusesOverLongOnes) {
  struct {
    std::string Text;
    std::vector<std::string> Lines;
  } cases[] = {
      {"\r\n  go\r\nisready\rnext\n\nlast", {"  go", "isready", "next", "last"}},
      {"", {}},
      {"\n\r\r\n \n", {" "}},
      // The longest line is taken whole; one character more and it is refused,
      // read to its end, whichever line end comes.
      {std::string(kLongest, ' ') + "\nabc", {std::string(kLongest, ' '), "abc"}},
      {std::string(kLongest + 1, 'x') + "\nabc", {"too long: xxxxxxxx", "abc"}},
      {std::string(kLongest + 1, 'x') + "\rabc\r", {"too long: xxxxxxxx", "abc"}},
      {std::string(3 * kLongest, 'y') + "\r\nabc", {"too long: yyyyyyyy", "abc"}},
      {std::string(kLongest + 1, 'z'), {"too long: zzzzzzzz"}},
  };
  for (const auto& c : cases) EXPECT_TRUE(ReadLines(c.Text) == c.Lines) << c.Text.substr(0, 40);
}

// A line begun by one reader (the poll of a search) is ended by the next one.
TEST(ReadLine, GoesOnWithALineBegunEarlier) {
  struct {
    const char* Begun;
    const char* Rest;
    std::vector<std::string> Lines;
  } cases[] = {
      {"isre", "ady\nabc\n", {"isready", "abc"}},
      // Only its line end was missing: it ends the line, not an empty one.
      {"isready", "\nabc\n", {"isready", "abc"}},
      {"isready", "\r\nabc\n", {"isready", "abc"}},
      {"  is", "", {"  is"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLines(c.Rest, c.Begun), c.Lines) << c.Begun;
  ClearLine();
}

}  // namespace
