#pragma once

// Macros rather than constants: assertion reports show their values.
#define MAX_PLY 1000            // per-ply records, game and search together
#define MAX_INDEX_STACK 2000
#define MAX_ATTACK_STACK 5000
