/*
 * Builds long legal games as move texts and replays them through the position command while
 * keeping an independent history to compare with the engine's records. The generators return plain
 * move lists. CheckedGame appends one signature and one fifty-move count per ply, and its checks
 * read the engine's global state, so another position command between its calls would spoil the
 * comparison.
 */
#include "tests/long_games.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

#include "position/attack_table.h"
#include "position/board.h"
#include "position/board_state.h"
#include "position/compact_game.h"
#include "position/make_move.h"
#include "tests/play_move.h"
#include "tests/position_checks.h"
#include "tests/reference_moves.h"
#include "uci/position_command.h"

namespace {

// A move that was played passes the turn, so an unchanged gColor means the command refused it;
// aborting keeps later results from resting on a wrong position.
void PlayByCommand(const std::string& Move) {
  const int color = gColor;
  PositionCommand(("moves " + Move).c_str());
  if (gColor == color) {
    fprintf(stderr, "the position command did not play %s in %s\n", Move.c_str(),
            CurrentFen().c_str());
    abort();
  }
}

// Tries the move on the global board and takes it back, so the caller's position stands again on
// return.
bool HasLegalMoveAfter(tMove Move) {
  PlayMove(Move);
  const bool any = !ReferenceLegalMoves().empty();
  UndoNextMove();
  return any;
}

}  // namespace

std::vector<std::string> RandomLongGame(int Plies, unsigned Seed) {
  std::mt19937 random(Seed);
  PositionCommand("startpos");
  std::vector<std::string> game;
  while ((int)game.size() < Plies) {
    std::vector<tMove> moves = ReferenceLegalMoves();
    std::shuffle(moves.begin(), moves.end(), random);
    const auto next = std::find_if(moves.begin(), moves.end(), HasLegalMoveAfter);
    if (next == moves.end()) {
      fprintf(stderr, "RandomLongGame: no way on from %s\n", CurrentFen().c_str());
      abort();
    }
    game.push_back(MoveText(*next));
    PlayByCommand(game.back());
  }
  return game;
}

std::vector<std::string> KnightShuffleGame(int Cycles, int LastCycles) {
  static const char* const Files = "abcdegh";
  std::vector<std::string> game;
  for (int push = 0; push < 14; push++) {
    // Two pushes per file: push 3 gives file b and step 1, so b3b4 and b6b5. File f is left out
    // because the knights need f3 and f6.
    const char file = Files[push / 2];
    const int step = push % 2;
    game.push_back(std::string{file, (char)('2' + step), file, (char)('3' + step)});
    game.push_back(std::string{file, (char)('7' - step), file, (char)('6' - step)});
    for (int cycle = 0; cycle < (push == 13 ? LastCycles : Cycles); cycle++)
      for (const char* move : {"g1f3", "g8f6", "f3g1", "f6g8"}) game.push_back(move);
  }
  return game;
}

std::string MovesLine(const std::vector<std::string>& Moves, size_t Count) {
  std::string line = "moves";
  for (size_t i = 0; i < Count; i++) line += " " + Moves[i];
  return line;
}

// Entry 0 of both vectors is the set-up position, so entry k belongs to the position after k
// plies.
CheckedGame::CheckedGame(const std::string& Setup, long long Clock) {
  PositionCommand(Setup.c_str());
  signatures_.push_back(GetSignature(gPlyIx));
  rule50_.push_back(Clock);
}

void CheckedGame::Play(const std::string& Move) {
  const tMove m = FindMove(Move.c_str());
  if (m.All == 0) {
    fprintf(stderr, "CheckedGame: %s is not legal in %s\n", Move.c_str(), CurrentFen().c_str());
    abort();
  }
  const bool reversible = m.Type == MOVE_TYPE_SIMPLE || m.Type == MOVE_TYPE_CASTLE;
  PlayByCommand(Move);
  signatures_.push_back(GetSignature(gPlyIx));
  rule50_.push_back(reversible ? rule50_.back() + 1 : 0);
}

std::string CheckedGame::Errors() {
  std::ostringstream out;
  if (gPlyIx >= COMPACT_PLY_THRESHOLD) out << "ply " << gPlyIx << "\n";
  if (gAttackStackIx >= COMPACT_ATTACK_THRESHOLD) out << "attack stack " << gAttackStackIx << "\n";
  if (gMoveIx != 0 || CURRENT.StartIx != 0 || CURRENT.NrMoves != 0) out << "move stack\n";
  const long long r = Rule50();
  // Above 100 the exact count no longer matters: for r = 150 any stored value from 100 up passes.
  if (r <= 100 ? CURRENT.Rule50 != r : CURRENT.Rule50 <= 99)
    out << "Rule50 " << CURRENT.Rule50 << " instead of " << r << "\n";
  // A set-up clock counts plies that have no signature here: clock 40 and three quiet moves give r
  // = 43 but a reach of 3.
  const long long reach = std::min({r, 100LL, (long long)Plies()});
  if (gPlyIx < reach) out << "only " << gPlyIx << " records for " << reach << " plies in reach\n";
  // Both histories are indexed back from their ends, because gPlyIx can be smaller than Plies().
  for (long long k = 0; k <= reach && k <= gPlyIx; k++)
    if (gBoardState[gPlyIx - k].Signature != signatures_[Plies() - k])
      out << "the record " << k << " plies back is not the game's\n";
  // As a search would, so that the words are compared too.
  BringAttacksUpToDate();
  out << IncrementalStateErrors();
  std::string errors = out.str();
  if (!errors.empty()) errors = "after " + std::to_string(Plies()) + " plies:\n" + errors;
  return errors;
}

int CheckedGame::Repetitions() const {
  const int now = Plies();
  int n = 0;
  for (int i = now - 2; i >= 0 && i >= now - Rule50(); i -= 2)
    if (signatures_[i] == signatures_[now]) n++;
  return n;
}

int RepetitionsInTheRecords() {
  const int r = CURRENT.Rule50;
  if (r > 99) return 0;
  int n = 0;
  // Two plies cannot restore a position, so the scan starts four back: at ply 20 with a count of 8
  // it reads records 16, 14 and 12.
  for (int i = gPlyIx - 4; i >= 0 && i >= gPlyIx - r; i -= 2)
    if (gBoardState[i].Signature == CURRENT.Signature) n++;
  return n;
}
