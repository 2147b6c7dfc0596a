#pragma once
// What a running search answers to a line it reads from standard input.
#include <cctype>
#include <string>

#include "tests/line_limit.h"

// What the engine sees of a line: the text before its first NUL.
inline std::string Visible(const std::string& Raw) { return Raw.substr(0, Raw.find('\0')); }

// What a line read during a search does to it.
enum tPollEffect { POLL_GOES_ON, POLL_STOPS, POLL_QUITS };

// The poll reads a line as the command loop does: a line over 1 MiB is
// refused with the loop's answer; of any other, a command is taken by its
// first letters after white space: "isready" is answered, "stop" stops the
// search, "quit" stops it without a line and ends the engine after the
// reply. Any other line is echoed (its first 127 characters) and ignored.
// The answer is "" for "quit".
inline std::string PollAnswer(const std::string& Raw, tPollEffect* Effect = nullptr) {
  const size_t shown = 127;
  if (Effect) *Effect = POLL_GOES_ON;
  if (Raw.size() > kLongestLine) return kTooLongAnswer;
  const std::string seen = Visible(Raw);
  size_t at = 0;
  while (at < seen.size() && isspace((unsigned char)seen[at])) at++;
  const auto begins = [&](const char* Word) { return seen.compare(at, std::string(Word).size(), Word) == 0; };
  if (begins("isready")) return "readyok";
  if (begins("stop")) {
    if (Effect) *Effect = POLL_STOPS;
    return "info stop command received";
  }
  if (begins("quit")) {
    if (Effect) *Effect = POLL_QUITS;
    return "";
  }
  return "info \"" + seen.substr(0, shown) + "\" received";
}
