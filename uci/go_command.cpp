#include "uci/go_command.h"

#include <cstring>

#include "position/board.h"
#include "search/input_poll.h"
#include "search/iterate.h"
#include "search/limits.h"
#include "search/search_globals.h"
#include "uci/command_text.h"
#include "uci/move_text.h"
#include "uci/print.h"

namespace {

// The value token after a keyword: strtol in base 10, saturated to 32 bits.
// Moves p past the token.
int ReadValue(const char*& p) {
  p = SkipSpace(p);
  const int v = ReadNumber(p);
  p = SkipToken(p);
  return v;
}

}  // namespace

void AllotTime(int Time, int Increment, int MovesToGo, bool ClockGiven) {
  if (Time <= 0 && Increment <= 0 && !ClockGiven) return;
  const long long moves = MovesToGo > 0 ? (long long)MovesToGo + 1 : Increment > 0 ? 35 : 40;
  // In 64 bits, so that no clock can overflow the base and a larger clock
  // never gives a smaller limit.
  const long long base = Time / moves + Increment;
  gSoftLimit = (u64)(base * 0.5);
  const u64 hard = (u64)((double)base + (double)base);
  const u64 share = (u64)(Time * (Time <= 2999 ? 0.5 : 0.8));
  gHardLimit = hard < share ? hard : share;
  // 0 would mean no clock test at all, the opposite of an almost empty clock.
  if (gHardLimit < 1) gHardLimit = 1;
}

bool GoCommand(const char* Text) {
  int time[2] = {(int)TIME_INFINITE, (int)TIME_INFINITE};
  int increment[2] = {0, 0};
  int moves_to_go = 0;
  int depth = 0;
  int move_time = 0;
  bool move_time_given = false;
  bool infinite = false;
  // A remaining time other than 0, negative ones included: a clock that has
  // run out still has to be answered, at once. Only zeros mean no clock.
  bool clock_given = false;
  gSoftLimit = TIME_INFINITE;
  gHardLimit = TIME_INFINITE;

  // Tried in this order, each as a prefix of the token.
  const struct {
    const char* Word;
    int* Value;
  } keywords[] = {
      {"movetime", &move_time},       {"wtime", &time[WHITE]},     {"btime", &time[BLACK]},
      {"winc", &increment[WHITE]},    {"binc", &increment[BLACK]}, {"depth", &depth},
      {"movestogo", &moves_to_go},
  };

  // Every token is looked at, an empty one at the end of the line included.
  const char* p = Text;
  do {
    p = SkipSpace(p);
    bool known = false;
    for (const auto& k : keywords)
      if (Begins(p, k.Word)) {
        p += strlen(k.Word);
        const int v = ReadValue(p);
        *k.Value = v < 0 ? 0 : v;
        if (k.Value == &move_time) move_time_given = true;
        if ((k.Value == &time[WHITE] || k.Value == &time[BLACK]) && v != 0) clock_given = true;
        known = true;
        break;
      }
    if (known) continue;
    if (Begins(p, "infinite")) {
      p += strlen("infinite");
      infinite = true;
    } else {
      // The user's text is an argument, never a format.
      Print("info string skipped \"%s\"\n", p);
      p = SkipToken(p);
    }
  } while (*p);

  // A move time is the hard limit itself; the clocks are shared out only without one.
  if (move_time_given) gHardLimit = (u64)move_time;
  if (gHardLimit == TIME_INFINITE) AllotTime(time[gColor], increment[gColor], moves_to_go, clock_given);

  int score = 0;
  tMove best;
  best.All = 0;  // stays so when the root has no legal move
  Iterate(depth, &score, &best);
  // In infinite mode the reply waits for the GUI, however the search ended.
  if (infinite && gHaltCommand == HALT_NONE) WaitForHaltCommand();
  Print("bestmove ");
  Print("%s ", best.All != 0 ? UciMoveString(best) : "0000");
  Print("\n");
  return gHaltCommand != HALT_QUIT;
}
