#pragma once
// Positions from random legal games, repeatable: the moves come from the
// reference generator and a fixed-seed generator picks among them.
#include <functional>
#include <string>
#include <vector>

// Start positions with castling both ways, en passant, promotions with and
// without capture for both colours, pins and checks.
const std::vector<std::string>& TestFens();

struct tRandomGames {
  std::vector<std::string> Fens = TestFens();
  int GamesPerFen = 10;
  int MaxPlies = 60;    // each game's moves stay entered as plies, as game moves do
  unsigned Seed = 1;
};

// Sets up each FEN, then plays the games; before every move (and at the
// final position) calls Visit, which must leave the position as it found
// it. A game ends early when the side to move has no legal move.
void ForEachRandomPosition(const tRandomGames& Games, const std::function<void()>& Visit);
