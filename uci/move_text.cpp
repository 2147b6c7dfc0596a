/*
 * Formats a move's origin and target as text, in a separate static buffer for each function, so
 * neither disturbs the other's last result.
 */
#include "uci/move_text.h"

#include <cstdio>
#include <cstring>

#include "position/assertion.h"

static const char* const PromSuffix[4] = {"q", "r", "b", "n"};

// The low three bits of a square are its file and the bits from 4 up its rank: 0x34 gives 'e' and
// '4'.
static char FileChar(int s) { return (char)('a' + (s & 7)); }
static char RankChar(int s) { return (char)('1' + (s >> 4)); }

const char* UciMoveString(tMove Move) {
  static char Buffer[8];
  const char* suffix = "";
  if (Move.Type >= MOVE_TYPE_PROM_Q && Move.Type <= MOVE_TYPE_PROM_N)
    suffix = PromSuffix[Move.Type - MOVE_TYPE_PROM_Q];
  snprintf(Buffer, sizeof Buffer, "%c%c%c%c%s", FileChar(Move.From), RankChar(Move.From),
           FileChar(Move.To), RankChar(Move.To), suffix);
  return Buffer;
}

const char* MoveString(tMove Move) {
  static char String[6];
  snprintf(String, sizeof String, "%c%c-%c%c", FileChar(Move.From), RankChar(Move.From),
           FileChar(Move.To), RankChar(Move.To));
  ASSERT(strlen(String) == ((sizeof (String)) / (sizeof(String[0]))) - 1);
  return String;
}
