#pragma once
// Reading what the engine prints.
#include <string>
#include <vector>

// The lines of a text, each without its line end.
std::vector<std::string> SplitLines(const std::string& Text);

// The lines that begin with Prefix, in order.
std::vector<std::string> LinesStarting(const std::string& Text, const std::string& Prefix);

// Runs the "go" command in-process on the current position with Text, what
// follows "go" on its line, and returns what it printed. With Input, the
// search finds that text waiting on standard input (and no end of input),
// as "go infinite" needs its "stop"; what it leaves unread is dropped.
std::string CaptureGo(const char* Text, const char* Input = nullptr);
