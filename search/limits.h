#pragma once

// Macros rather than constants: assertion reports show their values.
#define MAX_PV_NODES 10000
#define MAX_DEPTH 100            // at most 99 iterations
#define HISTORY_LIMIT 10000

// Default of both time limits, in milliseconds.
constexpr unsigned long long TIME_INFINITE = 1000000000ULL;
