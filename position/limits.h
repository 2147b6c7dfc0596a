#pragma once

enum {
  MAX_PLY = 1000,            // per-ply records, game and search together
  MAX_INDEX_STACK = 2000,
  MAX_ATTACK_STACK = 5000,
};
