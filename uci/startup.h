#pragma once

// Draws the signature keys from srand(0), so they are the same in every run.
void InitKeys();

// Everything main does before the command loop: keys, tables, caches, hash size.
void InitEngine();
