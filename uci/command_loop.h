#pragma once

enum { BufferSize = 10000 };  // command line buffer: 9999 characters and the NUL

// Reads and dispatches command lines until "quit" or end of input; never returns.
[[noreturn]] void CommandLoop();

// Handles one command line (without its line end); returns false on "quit".
bool DispatchLine(const char* Line);
