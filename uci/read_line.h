#pragma once
#include <cstdio>

// Line buffer: 1 MiB of characters and the NUL, so that a "position" line
// with a move list of a very long game (some 5 characters a ply) fits.
enum { BufferSize = (1 << 20) + 1 };

// The line being read. The command loop and the poll of a running search
// read into this one line, so a line whose start arrives during a search
// and whose end after it is read once, whole, by the same rules.
extern char gLine[BufferSize];
extern int gLineLength;    // characters kept
extern bool gLineTooLong;  // more came than fit: the line is refused, not kept

// Takes the next character of input, EOF for its end. True when it
// completes a line: LF or CR after at least one character, or the end of
// input after one; the line, without its end, is then NUL-terminated in
// gLine. A line end before any character is skipped (an empty line, the LF
// of CR LF). A line longer than BufferSize - 1 characters is read to its
// end; its first BufferSize - 1 characters are kept and gLineTooLong set.
bool TakeLineChar(int c);

// Reads from File one character at a time until a line is complete, going
// on with a line begun earlier. False at the end of input with nothing kept.
bool ReadLine(FILE* File);

// Starts a new line. The text of the last one stays in gLine until the
// next character is taken.
void ClearLine();

// Non-blocking test whether a character waits on standard input.
bool InputAvailable();
