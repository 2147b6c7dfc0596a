#pragma once
// What a running search answers to a line it reads from standard input.
#include <string>

// What the engine sees of a line: the text before its first NUL.
inline std::string Visible(const std::string& Raw) { return Raw.substr(0, Raw.find('\0')); }

// The poll keeps the first 127 characters of a line; "stop" stops the
// search, any other line is echoed (as far as it kept it) and ignored.
inline std::string PollAnswer(const std::string& Raw) {
  const size_t kept = 127;
  if (Raw.size() <= kept && Visible(Raw) == "stop") return "info stop command received";
  return "info \"" + Visible(Raw.substr(0, kept)) + "\" received";
}
