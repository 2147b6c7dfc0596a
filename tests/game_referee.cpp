/*
 * Judges a chess game from its moves and keeps its own record of moves, legal replies, half-move
 * clock and position counts. Each accepted move is made on the engine's global board, read back as
 * a FEN and passed to Enter, which refreshes the cached facts that End later weighs. Because that
 * board is shared, a method that needs it first sets it up again from fen_, and moves can be
 * looked up only after that.
 */
#include "tests/game_referee.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "position/board.h"
#include "position/set_board.h"
#include "tests/play_move.h"
#include "tests/reference_moves.h"

namespace {

// The FEN's fields, split at blanks.
std::vector<std::string> Fields(const std::string& Fen) {
  std::istringstream in(Fen);
  std::vector<std::string> fields;
  for (std::string f; in >> f;) fields.push_back(f);
  return fields;
}

void SetUpOrDie(const std::string& Fen) {
  const char* why = "";
  if (!SetBoard(Fen.c_str(), &why)) {
    fprintf(stderr, "referee: the set-up refuses %s (%s)\n", Fen.c_str(), why);
    abort();
  }
}

// No sequence of legal moves can mate: no pawn, rook or queen, and at most
// one minor piece, or bishops only, all on squares of one colour.
bool NeitherSideCanMate() {
  // Reads gBoard, so the position must already be set up.
  int knights = 0, bishops = 0;
  int bishop_square_colours = 0;  // bit 0 light, bit 1 dark
  for (int s = 0; s < 128; s++) {
    if (s & 0x88) continue;
    const int p = gBoard[s];
    if (!IS_PIECE(p)) continue;
    const int type = p & 7;
    if (type == P || type == R || type == Q) return false;
    if (type == N) knights++;
    if (type == B) {
      bishops++;
      // Rank plus file modulo 2 gives the square's colour: bishops on c1 and c7 set the same bit,
      // while c1 and d7 set both and give 3.
      bishop_square_colours |= 1 << (((s >> 4) + (s & 7)) & 1);
    }
  }
  if (knights + bishops <= 1) return true;
  return knights == 0 && bishop_square_colours != 3;
}

}  // namespace

const char* GameEndName(tGameEnd End) {
  switch (End) {
    case tGameEnd::None: return "not ended";
    case tGameEnd::Checkmate: return "checkmate";
    case tGameEnd::Stalemate: return "stalemate";
    case tGameEnd::Repetition: return "threefold repetition";
    case tGameEnd::FiftyMoves: return "fifty-move rule";
    case tGameEnd::Material: return "insufficient material";
  }
  return "?";
}

tRefereeBoard::tRefereeBoard(const std::string& Fen) : start_(Fen) {
  const std::vector<std::string> f = Fields(Fen.empty() ? START_FEN : Fen);
  clock_ = f.size() > 4 ? atoi(f[4].c_str()) : 0;
  SetUpOrDie(Fen.empty() ? START_FEN : Fen);
  Enter(Fen.empty() ? START_FEN : Fen);
}

// The set-up must come first, since the side, the check, the material and the legal moves are all
// read from the engine's board. Each call counts one occurrence, the starting position included.
void tRefereeBoard::Enter(const std::string& Fen) {
  SetUpOrDie(Fen);
  fen_ = Fen;
  side_ = gColor;
  in_check_ = ReferenceInCheck(gColor);
  dead_ = NeitherSideCanMate();
  legal_.clear();
  std::string ep_square = "-";  // only when a capture en passant can be made
  for (tMove m : ReferenceLegalMoves()) {
    legal_.push_back(MoveText(m));
    if (m.Type == MOVE_TYPE_EN_PASSANT) ep_square = SquareText(m.To);
  }
  // The key leaves out both counters, which differ between repeats. With a black pawn on d4, e2e4
  // gives a key ending in e3; the same placement later ends in "-" and is counted separately.
  const std::vector<std::string> f = Fields(Fen);
  repeats_ = ++seen_[f[0] + " " + f[1] + " " + f[2] + " " + ep_square];
}

bool tRefereeBoard::IsLegal(const std::string& Move) const {
  return std::find(legal_.begin(), legal_.end(), Move) != legal_.end();
}

bool tRefereeBoard::LeavesAReply(const std::string& Move) const {
  if (!IsLegal(Move)) return false;
  SetUpOrDie(fen_);
  PlayMove(FindMove(Move.c_str()));
  const bool reply = !ReferenceLegalMoves().empty();
  SetUpOrDie(fen_);
  return reply;
}

bool tRefereeBoard::Takes(const std::string& Move) const {
  if (!IsLegal(Move)) return false;
  SetUpOrDie(fen_);
  const tMove m = FindMove(Move.c_str());
  // The target square of an en passant capture is empty, so the move type has to tell.
  return m.Type == MOVE_TYPE_EN_PASSANT || IS_PIECE(gBoard[m.To]);
}

bool tRefereeBoard::IsLegalForTheOtherSide(const std::string& Move) const {
  std::vector<std::string> f = Fields(fen_);
  f[1] = side_ == WHITE ? "b" : "w";
  // The en passant square belongs to the real side to move, so it is dropped. A flipped position
  // that the set-up refuses counts as not legal.
  const std::string flipped = f[0] + " " + f[1] + " " + f[2] + " - 0 1";
  bool legal = false;
  if (SetBoard(flipped.c_str())) legal = FindMove(Move.c_str()).All != 0;
  SetUpOrDie(fen_);
  return legal;
}

bool tRefereeBoard::Play(const std::string& Move) {
  if (!IsLegal(Move)) return false;
  SetUpOrDie(fen_);  // another board may have used the engine's since
  const tMove m = FindMove(Move.c_str());
  const bool reversible = m.Type == MOVE_TYPE_SIMPLE || m.Type == MOVE_TYPE_CASTLE;
  PlayMove(m);
  moves_.push_back(Move);
  // From a clock of 99, a quiet rook move gives 100 and a pawn move gives 0.
  clock_ = reversible ? clock_ + 1 : 0;
  // The next FEN with the referee's own clock in place of the engine's.
  std::vector<std::string> f = Fields(CurrentFen());
  Enter(f[0] + " " + f[1] + " " + f[2] + " " + f[3] + " " + std::to_string(clock_) + " " +
        std::to_string(1 + (int)moves_.size() / 2));
  return true;
}

tGameEnd tRefereeBoard::End() const {
  if (legal_.empty()) return in_check_ ? tGameEnd::Checkmate : tGameEnd::Stalemate;
  if (repeats_ >= 3) return tGameEnd::Repetition;
  if (clock_ >= 100) return tGameEnd::FiftyMoves;
  if (dead_) return tGameEnd::Material;
  return tGameEnd::None;
}

std::string tRefereeBoard::PositionLine() const {
  // The line starts from the original position, not fen_, so the engine receives the history it
  // needs to see repetitions.
  std::string line = start_.empty() ? "position startpos" : "position fen " + start_;
  if (!moves_.empty()) {
    line += " moves";
    for (const std::string& m : moves_) line += " " + m;
  }
  return line;
}
