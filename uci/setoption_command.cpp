#include "uci/setoption_command.h"

#include "search/hash_table.h"
#include "uci/command_text.h"

// The range announced in the reply to "uci".
static const int HASH_MIN_MB = 1;
static const int HASH_MAX_MB = 1000;

// Moves past Word and the white space after it; false when Text does not begin with it.
static bool Expect(const char*& Text, const char* Word) {
  if (!Begins(Text, Word)) return false;
  Text = SkipSpace(Text + strlen(Word));
  return true;
}

void SetOptionCommand(const char* Text) {
  Text = SkipSpace(Text);
  if (!Expect(Text, "name") || !Expect(Text, "Hash") || !Expect(Text, "value")) return;
  int mb = ReadNumber(Text);
  // Clamped, so that the product fits 32 bits and the table is never empty.
  if (mb < HASH_MIN_MB) mb = HASH_MIN_MB;
  if (mb > HASH_MAX_MB) mb = HASH_MAX_MB;
  HashSetSize(mb * 1048576);
}
