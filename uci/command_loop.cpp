#include "uci/command_loop.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "position/set_board.h"
#include "search/input_poll.h"
#include "search/search_globals.h"
#include "uci/command_text.h"
#include "uci/go_command.h"
#include "uci/position_command.h"
#include "uci/print.h"
#include "uci/read_line.h"
#include "uci/setoption_command.h"

bool DispatchLine(const char* Line) {
  Line = SkipSpace(Line);
  if (Begins(Line, "go")) {
    return GoCommand(Line + 2);
  } else if (Begins(Line, "isready")) {
    Print("readyok\n");
  } else if (Begins(Line, "position")) {
    PositionCommand(Line + 8);
  } else if (Begins(Line, "setoption")) {
    SetOptionCommand(Line + 9);
  } else if (Begins(Line, "stop")) {
    gStop = 1;
  } else if (Begins(Line, "quit")) {
    return false;
  } else if (Begins(Line, "uci")) {
    Print("id name Quelm 0.4\n");
    Print("id author Tarn Veskold\n");
    Print("option name Hash type spin default 16 min 1 max 1000\n");
    Print("uciok\n");
  } else if (Begins(Line, "help")) {
    Print("  <move>              : e.g. e2e4, e7e8r (promotion to rook)\n");
    Print("\n");
  }
  return true;
}

void CommandLoop() {
  static char Line[BufferSize];
  setbuf(stdin, nullptr);
  setbuf(stdout, nullptr);
  SetBoard(START_FEN);  // so that "go" before any "position" searches the start position
  for (;;) {
    // A line that the last search began to read goes on here.
    bool skip = false;
    const int kept = TakePartialLine(Line, BufferSize, &skip);
    if (skip) SkipToLineEnd(stdin);
    bool overflow = false;
    // End of input means the GUI is gone: leave as "quit" does.
    if (!ReadLine(stdin, Line, BufferSize, &overflow, kept)) exit(0);
    if (overflow) {
      Print("info string line longer than %d characters ignored\n", BufferSize - 1);
      continue;
    }
    if (!DispatchLine(Line)) exit(0);
  }
}
