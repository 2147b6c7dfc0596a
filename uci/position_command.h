#pragma once

// The "position" command on what follows its word: "startpos" or "fen"
// with a FEN sets up a new game, then "moves" plays the listed moves on the
// position reached, up to the first that is not legal. A FEN that cannot be
// set up changes nothing and is answered with one "info string" line.
void PositionCommand(const char* Text);
