// Leaf counts by root move, in the convention of the perftree debugger:
//   quelm-perft DEPTH "FEN" ["MOVES"]
// prints "<move> <count>" for every legal root move, an empty line and the
// total. A bad depth, FEN or move ends with a message and status 2.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "movegen/next_move.h"
#include "movegen/perft.h"
#include "position/attack_table.h"
#include "position/board_state.h"
#include "position/make_move.h"
#include "position/set_board.h"
#include "position/try_move.h"
#include "search/search_globals.h"
#include "uci/move_text.h"
#include "uci/print.h"
#include "uci/startup.h"

namespace {

// Attack-stack entries one ply's update can push, with room to spare: a
// capturing promotion, the costliest move, logs at most about 120 changes.
constexpr int kAttackEntriesPerPly = 160;

[[noreturn]] void Refuse(const char* What, const char* Text) {
  fprintf(stderr, "quelm-perft: %s \"%s\"\n", What, Text);
  exit(2);
}

// The legal move whose coordinate text is Token, played; false when none is.
bool PlayMove(const std::string& Token) {
  PrepareNextMove();
  tMove m;
  while (NextMove(GEN_ALL_MOVES, m)) {
    UndoNextMove();
    if (Token == UciMoveString(m)) {
      PrepareNextMove();
      return TryMove(m);
    }
  }
  PrepareNextMove();
  return false;
}

// Room left for Depth more plies in the records and the attack stack.
bool HasRoomFor(int Depth) {
  return gPlyIx + Depth < MAX_PLY &&
         gAttackStackIx + (Depth + 1) * kAttackEntriesPerPly <= MAX_ATTACK_STACK;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    fprintf(stderr, "usage: quelm-perft DEPTH \"FEN\" [\"MOVES\"]\n");
    return 2;
  }
  char* end;
  const long depth = strtol(argv[1], &end, 10);
  if (end == argv[1] || *end || depth < 0 || depth >= MAX_PLY) Refuse("bad depth", argv[1]);

  InitEngine();
  gSilent = 1;
  if (!SetBoard(argv[2])) Refuse("cannot set up the FEN", argv[2]);

  const char* moves = argc == 4 ? argv[3] : "";
  for (const char* p = moves; *p;) {
    if (isspace((unsigned char)*p)) {
      p++;
      continue;
    }
    const char* token_end = p;
    while (*token_end && !isspace((unsigned char)*token_end)) token_end++;
    const std::string token(p, token_end);
    if (!HasRoomFor(1 + (int)depth)) Refuse("move list too long at", token.c_str());
    if (!PlayMove(token)) Refuse("no legal move", token.c_str());
    p = token_end;
  }
  if (!HasRoomFor((int)depth)) Refuse("move list too long for depth", argv[1]);

  std::vector<std::pair<std::string, u64>> counts;
  u64 total = 1;
  if (depth > 0) {
    total = 0;
    PrepareNextMove();
    tMove m;
    while (NextMove(GEN_ALL_MOVES, m)) {
      gNodes = 0;
      Perft((int)depth - 1);
      counts.emplace_back(UciMoveString(m), gNodes);
      total += gNodes;
      UndoNextMove();
    }
  }
  std::sort(counts.begin(), counts.end());
  for (const auto& [text, count] : counts)
    printf("%s %llu\n", text.c_str(), (unsigned long long)count);
  printf("\n%llu\n", (unsigned long long)total);
  return 0;
}
