#pragma once
// The referee's own record of a game: the moves so far, the position after
// them, its legal moves by the reference generator, and the rules that end
// a game. The engine's board is used only to turn a FEN and one move into
// the next FEN; it is set up afresh before every move, so a game of any
// length never fills the engine's per-ply records.
#include <map>
#include <string>
#include <vector>

enum class tGameEnd { None, Checkmate, Stalemate, Repetition, FiftyMoves, Material };

const char* GameEndName(tGameEnd End);

class tRefereeBoard {
 public:
  // The start position, or the position of a FEN the engine accepts.
  explicit tRefereeBoard(const std::string& Fen = "");

  // Plays a move given as coordinate text; false, changing nothing, when
  // it is not one of the legal moves.
  bool Play(const std::string& Move);

  // How the game stands: mate and stalemate first, then the threefold
  // repetition, the fifty-move rule and insufficient material.
  tGameEnd End() const;

  const std::vector<std::string>& LegalMoves() const { return legal_; }
  bool IsLegal(const std::string& Move) const;
  // Whether a legal move leaves the opponent a legal reply, and whether it takes a piece.
  bool LeavesAReply(const std::string& Move) const;
  bool Takes(const std::string& Move) const;
  // Whether the move would be legal with the other side to move: an
  // answer for the wrong side.
  bool IsLegalForTheOtherSide(const std::string& Move) const;

  int SideToMove() const { return side_; }  // 0 White, 1 Black
  const std::string& Fen() const { return fen_; }
  const std::vector<std::string>& Moves() const { return moves_; }
  int HalfMoveClock() const { return clock_; }

  // "position startpos moves ..." or "position fen ... moves ...", as a GUI sends it.
  std::string PositionLine() const;

 private:
  void Enter(const std::string& Fen);  // the position after the moves so far

  std::string start_;  // "" for the start position
  std::vector<std::string> moves_;
  std::string fen_;
  int side_ = 0;
  int clock_ = 0;  // plies since the last capture or pawn move
  bool in_check_ = false;
  bool dead_ = false;  // neither side can ever mate
  std::vector<std::string> legal_;
  std::map<std::string, int> seen_;  // occurrences of each position
  int repeats_ = 0;                  // of the current one
};
