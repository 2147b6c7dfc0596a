#pragma once
#include <cstdio>

// Reads the next non-empty line (ended by LF, CR or end of input) into
// Buffer, NUL-terminated. Returns true when at least one character was
// stored. A line longer than BufferSize - 1 characters is consumed whole;
// its first BufferSize - 1 characters are kept and *Overflow (when given)
// is set, so the caller can refuse it. Kept characters already in Buffer
// are the start of the line, read earlier; then the first line end ends it.
bool ReadLine(FILE* File, char* Buffer, int BufferSize, bool* Overflow = nullptr, int Kept = 0);

// Reads up to and including the next LF or CR, or to the end of input.
void SkipToLineEnd(FILE* File);

// Non-blocking test whether a character waits on standard input.
bool InputAvailable();
