/*
 * Cuts engine output into lines and picks them by prefix, and runs a go command in-process with
 * standard output captured and, on request, standard input replaced by a pipe.
 */
#include "tests/engine_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "search/input_poll.h"
#include "uci/go_command.h"
#include "uci/print.h"

std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find('\n', start);
    // A last line without a line end still counts: "a\n\nb" gives "a", "" and "b", while a final
    // '\n' adds no empty line.
    if (end == std::string::npos) end = Text.size();
    lines.push_back(Text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> LinesStarting(const std::string& Text, const std::string& Prefix) {
  std::vector<std::string> found;
  for (const std::string& line : SplitLines(Text))
    if (line.compare(0, Prefix.size(), Prefix) == 0) found.push_back(line);
  return found;
}

std::string CaptureGo(const char* Text, const char* Input) {
  // The quiet standard input is set aside while a pipe with Input stands in.
  int saved = -1, fds[2] = {-1, -1};
  if (Input != nullptr) {
    saved = dup(0);
    EXPECT_EQ(pipe(fds), 0);
    const size_t size = strlen(Input);
    // Nothing reads the pipe yet, so Input must fit its buffer or this blocks.
    EXPECT_EQ(write(fds[1], Input, size), (ssize_t)size);
    dup2(fds[0], 0);
    close(fds[0]);
  }
  const unsigned char silent = gSilent;
  gSilent = 0;
  testing::internal::CaptureStdout();
  GoCommand(Text);
  std::string out = testing::internal::GetCapturedStdout();
  gSilent = silent;
  if (Input != nullptr) {
    dup2(saved, 0);
    close(saved);
    // Closed only after the search, which would otherwise meet end of input once Input was read.
    close(fds[1]);
    clearerr(stdin);
    ResetPoll();
  }
  return out;
}
