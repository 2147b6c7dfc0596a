/*
 * Cuts printed text into lines, filters them by prefix, and captures what a search command prints
 * in-process.
 */
#include "tests/engine_output.h"

#include <gtest/gtest.h>

#include "uci/go_command.h"
#include "uci/print.h"

std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find('\n', start);
    // Text after the last line end still counts as a line: "a\nb" gives "a" and "b", "a\n" only
    // "a".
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

std::string CaptureGo(const char* Text) {
  const unsigned char silent = gSilent;
  // The test environment leaves gSilent at 1, which would leave nothing to capture.
  gSilent = 0;
  testing::internal::CaptureStdout();
  GoCommand(Text);
  std::string out = testing::internal::GetCapturedStdout();
  gSilent = silent;
  return out;
}
