#include "uci/command_loop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "position/set_board.h"
#include "search/search_globals.h"
#include "uci/command_text.h"
#include "uci/go_command.h"
#include "uci/position_command.h"
#include "uci/print.h"
#include "uci/read_line.h"
#include "uci/setoption_command.h"

tCommand LineCommand(const char* Line, const char** Rest) {
  static const struct {
    const char* Word;
    tCommand Command;
  } kWords[] = {
      {"go", COMMAND_GO},     {"isready", COMMAND_ISREADY},     {"position", COMMAND_POSITION},
      {"setoption", COMMAND_SETOPTION}, {"stop", COMMAND_STOP}, {"quit", COMMAND_QUIT},
      {"uci", COMMAND_UCI},   {"help", COMMAND_HELP},
  };
  Line = SkipSpace(Line);
  for (const auto& w : kWords)
    if (Begins(Line, w.Word)) {
      if (Rest) *Rest = Line + strlen(w.Word);
      return w.Command;
    }
  if (Rest) *Rest = Line;
  return COMMAND_NONE;
}

void RefuseLongLine() { Print("info string line longer than %d characters ignored\n", BufferSize - 1); }

bool DispatchLine(const char* Line) {
  const char* rest = Line;
  switch (LineCommand(Line, &rest)) {
    case COMMAND_GO: return GoCommand(rest);
    case COMMAND_ISREADY: Print("readyok\n"); break;
    case COMMAND_POSITION: PositionCommand(rest); break;
    case COMMAND_SETOPTION: SetOptionCommand(rest); break;
    case COMMAND_STOP: gStop = 1; break;
    case COMMAND_QUIT: return false;
    case COMMAND_UCI:
      Print("id name Quelm 0.4\n");
      Print("id author Tarn Veskold\n");
      Print("option name Hash type spin default 16 min 1 max 1000\n");
      Print("uciok\n");
      break;
    case COMMAND_HELP:
      Print("  <move>              : e.g. e2e4, e7e8r (promotion to rook)\n");
      Print("\n");
      break;
    case COMMAND_NONE: break;
  }
  return true;
}

void CommandLoop() {
  setbuf(stdin, nullptr);
  setbuf(stdout, nullptr);
  SetBoard(START_FEN);  // so that "go" before any "position" searches the start position
  for (;;) {
    // End of input means the GUI is gone: leave as "quit" does.
    if (!ReadLine(stdin)) exit(0);
    const bool too_long = gLineTooLong;
    // The line is dispatched from the buffer; a search that it starts reads
    // the next line into the same buffer, once "go" has read its own text.
    ClearLine();
    if (too_long) {
      RefuseLongLine();
    } else if (!DispatchLine(gLine)) {
      exit(0);
    }
  }
}
