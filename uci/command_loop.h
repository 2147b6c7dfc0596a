#pragma once

// Command line buffer: 1 MiB of characters and the NUL, so that a "position"
// line with a move list of a very long game (some 5 characters a ply) fits.
enum { BufferSize = (1 << 20) + 1 };

// Reads and dispatches command lines until "quit" or end of input; never returns.
[[noreturn]] void CommandLoop();

// Handles one command line (without its line end); returns false on "quit",
// also when it comes, or the end of input, during a search that the line began.
bool DispatchLine(const char* Line);
