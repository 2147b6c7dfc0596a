#include "uci/position_command.h"

#include <cstring>

#include "movegen/next_move.h"
#include "position/assertion.h"
#include "position/compact_game.h"
#include "position/make_move.h"
#include "position/set_board.h"
#include "position/try_move.h"
#include "search/hash_table.h"
#include "uci/command_text.h"
#include "uci/move_text.h"
#include "uci/print.h"

// The legal move whose coordinate text the token begins with; false when none.
static bool MatchMove(const char* Token, tMove& Match) {
  PrepareNextMove();
  tMove move;
  while (NextMove(GEN_ALL_MOVES, move)) {
    UndoNextMove();
    const char* text = UciMoveString(move);
    if (strncmp(Token, text, strlen(text)) == 0) {
      Match = move;
      return true;
    }
  }
  return false;
}

// Game plies are never taken back, so a long list is compacted as it goes
// and the search finds room above it.
static void KeepRoom() {
  if (GameRecordsFull()) CompactGameRecords();
}

static void PlayMoves(const char* Text) {
  for (;;) {
    Text = SkipSpace(Text);
    if (*Text == 0) break;
    KeepRoom();
    tMove move;
    if (!MatchMove(Text, move)) break;
    PrepareNextMove();  // so that the ply's move list is empty when the next is entered
    const bool Valid = TryMove(move);
    ASSERT(Valid);
    if (!Valid) break;
    gHashAge++;
    Text = SkipToken(Text);
  }
  KeepRoom();
}

void PositionCommand(const char* Text) {
  Text = SkipSpace(Text);
  if (Begins(Text, "startpos")) {
    SetBoard(START_FEN);
    Text = SkipSpace(Text + 8);
  } else if (Begins(Text, "fen")) {
    Text = SkipSpace(Text + 3);
    const char* reason = "";
    if (!SetBoard(Text, &reason)) {
      Print("info string FEN refused: %s\n", reason);
      return;
    }
    while (*Text && !Begins(Text, "moves")) Text = SkipSpace(SkipToken(Text));
  }
  if (Begins(Text, "moves")) PlayMoves(Text + 5);
}
