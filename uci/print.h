#pragma once
#include "position/basic_types.h"

// While non-zero, Print writes nothing; start-up clears it.
extern u8 gSilent;

// All output of the engine goes through here (standard output is unbuffered).
void Print(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
