#pragma once
// What a running search answers to a line it reads from standard input.
#include <cctype>
#include <string>

// What the engine sees of a line: the text before its first NUL.
inline std::string Visible(const std::string& Raw) { return Raw.substr(0, Raw.find('\0')); }

// What a line read during a search does to it.
enum tPollEffect { POLL_GOES_ON, POLL_STOPS, POLL_QUITS };

// The poll keeps the first 127 characters of a line and takes a command by
// its first letters after white space, as the command loop does, and only
// from a line the command loop would take (1 MiB at most): "isready" is
// answered, "stop" stops the search, "quit" stops it without a line and
// ends the engine after the reply. Any other line is echoed (as far as the
// poll kept it) and ignored. The answer is "" for "quit".
inline std::string PollAnswer(const std::string& Raw, tPollEffect* Effect = nullptr) {
  const size_t kept = 127, longest = 1048576;
  const std::string seen = Visible(Raw.substr(0, kept));
  size_t at = 0;
  while (at < seen.size() && isspace((unsigned char)seen[at])) at++;
  const auto begins = [&](const char* Word) { return seen.compare(at, std::string(Word).size(), Word) == 0; };
  tPollEffect effect = POLL_GOES_ON;
  std::string answer = "info \"" + seen + "\" received";
  if (Raw.size() <= longest) {
    if (begins("isready")) {
      answer = "readyok";
    } else if (begins("stop")) {
      answer = "info stop command received";
      effect = POLL_STOPS;
    } else if (begins("quit")) {
      answer = "";
      effect = POLL_QUITS;
    }
  }
  if (Effect) *Effect = effect;
  return answer;
}
