#pragma once
// Games longer than the per-ply records hold, played through the position
// command, and the checks that such a game keeps its bounds and its history.
#include <string>
#include <vector>

#include "position/basic_types.h"

// A legal game of Plies plies from the start position, each move chosen
// with a fixed seed among the reference generator's moves and never one
// into a position without a legal move. The game is played, one "moves"
// line a ply, through the position command; the engine is left at its end.
std::vector<std::string> RandomLongGame(int Plies, unsigned Seed);

// From the start position: for each pawn of a to e, g and h files of both
// sides in turn, a single push by White and one by Black, each pair
// followed by Cycles knight round trips (g1f3 g8f6 f3g1 f6g8) that bring
// the position back every four plies; the last pair is followed by
// LastCycles. Only pawn pushes reset the fifty-move count.
std::vector<std::string> KnightShuffleGame(int Cycles, int LastCycles);

// "moves " and the first Count moves, separated by blanks.
std::string MovesLine(const std::vector<std::string>& Moves, size_t Count);

// A game applied ply by ply, with the test's own record of it: the
// signature of every position from scratch and the fifty-move count by the
// move types, to compare with what the engine keeps.
class CheckedGame {
 public:
  // Sets up (a "position" command text: "startpos" or "fen ..."); Clock is
  // the FEN's half-move clock as the set-up keeps it.
  CheckedGame(const std::string& Setup, long long Clock);

  // Plays one legal move by a "moves" command.
  void Play(const std::string& Move);

  // What the engine's current position and records get wrong about the
  // game so far: the records and stacks in bounds with room for a search,
  // every record the repetition scan can reach present with the signature
  // of its game ply, the fifty-move count exact up to 100 (a draw above),
  // and the incremental state equal to the from-scratch one (the current
  // ply's attack words are brought up to date for it, as a search does).
  // Empty when all hold.
  std::string Errors();

  // How many earlier positions of the game the current one repeats, with
  // the same side to move, since the last capture or pawn move.
  int Repetitions() const;

  long long Rule50() const { return rule50_.back(); }
  int Plies() const { return (int)signatures_.size() - 1; }

 private:
  std::vector<u64> signatures_;
  std::vector<long long> rule50_;
};

// Repetitions of the current position that the engine's records show to a
// scan for draws: every second record back to the last capture or pawn
// move, while the count is at most 99.
int RepetitionsInTheRecords();
