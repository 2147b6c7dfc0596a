#pragma once
// Reading what the engine prints.
#include <string>
#include <vector>

// The lines of a text, each without its line end.
std::vector<std::string> SplitLines(const std::string& Text);

// The lines that begin with Prefix, in order.
std::vector<std::string> LinesStarting(const std::string& Text, const std::string& Prefix);

// Runs the "go" command in-process on the current position with Text, what
// follows "go" on its line, and returns what it printed.
std::string CaptureGo(const char* Text);
