/*
 * Plays seeded random games from a fixed set of FENs, taking the moves from ReferenceLegalMoves
 * and handing each position reached to the caller's Visit.
 */
#include "tests/random_positions.h"

#include <cstdio>
#include <cstdlib>
#include <random>

#include "position/set_board.h"
#include "tests/play_move.h"
#include "tests/reference_moves.h"

const std::vector<std::string>& TestFens() {
  static const std::vector<std::string> fens = {
      START_FEN,
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
      "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
      "r3k2r/8/8/8/3pPp2/8/8/R3K1RR b KQkq e3 0 1",
  };
  return fens;
}

void ForEachRandomPosition(const tRandomGames& Games, const std::function<void()>& Visit) {
  // One generator serves all the games, so adding a FEN or changing GamesPerFen also changes the
  // games that come later.
  std::mt19937 random(Games.Seed);
  for (const std::string& fen : Games.Fens)
    for (int game = 0; game < Games.GamesPerFen; game++) {
      if (!SetBoard(fen.c_str())) {
        fprintf(stderr, "ForEachRandomPosition: refused %s\n", fen.c_str());
        abort();
      }
      // Visit comes before the length check, so a game of MaxPlies 60 is visited up to 61 times,
      // and a start position without legal moves once.
      for (int ply = 0;; ply++) {
        Visit();
        if (ply == Games.MaxPlies) break;
        const std::vector<tMove> moves = ReferenceLegalMoves();
        if (moves.empty()) break;
        PlayMove(moves[random() % moves.size()]);
      }
    }
}
