#pragma once

// Reads and dispatches command lines until "quit" or end of input; never returns.
[[noreturn]] void CommandLoop();

// Handles one command line (without its line end); returns false on "quit",
// also when it comes, or the end of input, during a search that the line began.
bool DispatchLine(const char* Line);

// The commands, in the order in which a line is tried against them.
enum tCommand {
  COMMAND_NONE,
  COMMAND_GO,
  COMMAND_ISREADY,
  COMMAND_POSITION,
  COMMAND_SETOPTION,
  COMMAND_STOP,
  COMMAND_QUIT,
  COMMAND_UCI,
  COMMAND_HELP,
};

// The command that Line begins with after white space, recognised by its
// first letters, so "isreadyx" counts as "isready"; *Rest (when given) is
// the text after the command word. The command loop and the poll of a
// running search both go by it.
tCommand LineCommand(const char* Line, const char** Rest = nullptr);

// The answer to a line longer than the line buffer holds.
void RefuseLongLine();
