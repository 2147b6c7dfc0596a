#include "tests/random_sessions.h"

#include <unistd.h>

#include <cctype>
#include <deque>
#include <random>
#include <sstream>
#include <vector>

#include "position/set_board.h"
#include "tests/engine_process.h"
#include "tests/engine_session.h"
#include "tests/long_games.h"
#include "tests/play_move.h"
#include "tests/poll_answer.h"
#include "tests/position_text.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"

namespace {

const int kReplyMs = 30000;   // for an answer outside a search
const int kSearchMs = 60000;  // for a "bestmove"
const std::vector<std::string> kUciReply = {
    "id name Quelm 0.4", "id author Tarn Veskold",
    "option name Hash type spin default 16 min 1 max 1000", "uciok"};
const std::vector<std::string> kHelpReply = {
    "  <move>              : e.g. e2e4, e7e8r (promotion to rook)", ""};

// ---- The command loop as the model sees it ----

bool IsSpace(char c) { return isspace((unsigned char)c) != 0; }

size_t SkipSpaces(const std::string& Text, size_t At) {
  while (At < Text.size() && IsSpace(Text[At])) At++;
  return At;
}

size_t TokenEnd(const std::string& Text, size_t At) {
  while (At < Text.size() && !IsSpace(Text[At])) At++;
  return At;
}

bool WordAt(const std::string& Text, size_t At, const std::string& Word) {
  return Text.compare(At, Word.size(), Word) == 0;
}

enum tCommand { NONE, GO, ISREADY, POSITION, SETOPTION, STOP, QUIT, UCI, HELP };

// The command that a line counts as: its first letters after white space.
// *Rest is where the text after the command word begins.
tCommand Classify(const std::string& Seen, size_t* Rest = nullptr) {
  static const struct {
    const char* Word;
    tCommand Command;
  } Words[] = {{"go", GO},         {"isready", ISREADY}, {"position", POSITION},
               {"setoption", SETOPTION}, {"stop", STOP}, {"quit", QUIT},
               {"uci", UCI},       {"help", HELP}};
  const size_t at = SkipSpaces(Seen, 0);
  for (const auto& w : Words)
    if (WordAt(Seen, at, w.Word)) {
      if (Rest) *Rest = at + std::string(w.Word).size();
      return w.Command;
    }
  return NONE;
}

// The engine's position, kept as a FEN of the test's own set-up.
class tModel {
 public:
  std::string Fen = START_FEN;

  // The legal moves as coordinate texts.
  std::vector<std::string> LegalMoves() const {
    SetUp(Fen);
    std::vector<std::string> texts;
    for (tMove m : ReferenceLegalMoves()) texts.push_back(MoveText(m));
    return texts;
  }

  // The arguments of a "position" line; returns the line it must answer, if any.
  std::string Position(const std::string& Args) {
    size_t at = SkipSpaces(Args, 0);
    std::string start = Fen;
    if (WordAt(Args, at, "startpos")) {
      start = START_FEN;
      at = SkipSpaces(Args, at + 8);
    } else if (WordAt(Args, at, "fen")) {
      at = SkipSpaces(Args, at + 3);
      const char* reason = "";
      if (!SetBoard(Args.c_str() + at, &reason))
        return std::string("info string FEN refused: ") + reason;
      start = CurrentFen();
      while (at < Args.size() && !WordAt(Args, at, "moves")) at = SkipSpaces(Args, TokenEnd(Args, at));
    }
    Fen = WordAt(Args, at, "moves") ? Play(start, Args, at + 5) : start;
    return "";
  }

  static void SetUp(const std::string& Fen) {
    if (!SetBoard(Fen.c_str())) {
      fprintf(stderr, "the model's own FEN is refused: %s\n", Fen.c_str());
      abort();
    }
  }

 private:
  // Plays the move tokens from At on: each is the legal move whose text it
  // begins with, and the first that begins with none ends the list.
  static std::string Play(const std::string& From, const std::string& Args, size_t At) {
    SetUp(From);
    for (int plies = 1;; plies++) {
      At = SkipSpaces(Args, At);
      if (At >= Args.size()) break;
      tMove match;
      match.All = 0;
      for (tMove m : ReferenceLegalMoves())
        if (WordAt(Args, At, MoveText(m))) {
          match = m;
          break;
        }
      if (match.All == 0) break;
      PlayMove(match);
      // A game of any length fits the records when set up again from time to time.
      if (plies % 200 == 0) SetUp(CurrentFen());
      At = TokenEnd(Args, At);
    }
    return CurrentFen();
  }
};

// Bytes for messages: escapes for the unprintable ones, long texts cut.
std::string Shown(const std::string& Raw) {
  std::string out;
  for (size_t i = 0; i < Raw.size() && i < 120; i++) {
    const unsigned char c = (unsigned char)Raw[i];
    if (c >= 32 && c < 127 && c != '\\') {
      out += (char)c;
    } else {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  if (Raw.size() > 120) out += "... (" + std::to_string(Raw.size()) + " bytes)";
  return out;
}

// ---- One session ----

class tSession {
 public:
  tSession(unsigned Seed, const char* Binary) : random_(Seed), engine_(Binary, true) {}

  std::string Run(tSessionTally& Tally);

 private:
  enum tEnding { END_BY_QUIT, END_AFTER_A_LINE, END_IN_A_LINE, END_IN_A_SEARCH };

  // Generation.
  int Uniform(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(random_); }
  bool Chance(double P) { return std::bernoulli_distribution(P)(random_); }
  template <class T>
  const T& Pick(const std::vector<T>& From) {
    return From[(size_t)Uniform(0, (int)From.size() - 1)];
  }
  std::string LineEnd();
  std::string Junk(size_t Size);
  std::string Fen();
  std::string MoveList(const std::string& Fen);
  std::string PositionLine();
  std::string SetOptionLine();
  std::string GoLine(bool& Bounded);
  std::string LongLine();
  std::string OutsideLine();
  std::string SearchTimeLine();
  std::string NotGo(std::string Raw);

  // Driving.
  void Send(const std::string& Raw, const std::string& End);
  void Batch(bool Last, tEnding Ending);
  void Search(bool Last);
  void Dispatched(const std::string& Raw);
  bool NextLine(std::string& Line, int TimeoutMs);
  void ExpectOwed();
  void Finish();
  void Fail(const std::string& What) {
    if (failure_.empty()) failure_ = What;
  }
  std::string Report();

  std::mt19937 random_;
  EngineProcess engine_;
  tModel model_;
  std::string output_;                // all the engine printed
  size_t read_ = 0;                   // start of the first line not yet checked
  std::deque<std::string> owed_;      // answers to lines the engine has dispatched
  bool quit_ = false;                 // the engine has read "quit"
  bool closed_ = false;               // end of input sent
  std::string failure_;
  std::vector<std::string> sent_;     // for the report
  tSessionTally tally_;
};

std::string tSession::LineEnd() {
  static const std::vector<std::string> Ends = {"\n", "\n", "\n", "\r", "\r\n", "\r\n", "\n\n",
                                                "\r\r", "\n\r", "\r\n\r\n"};
  return Pick(Ends);
}

// Any bytes but the two line ends, the NUL now and then.
std::string tSession::Junk(size_t Size) {
  std::string junk;
  const int kind = Uniform(0, 2);
  for (size_t i = 0; i < Size; i++) {
    int c = kind == 0 ? Uniform(32, 126) : kind == 1 ? Uniform(0, 255) : Uniform(0, 2) ? 'x' : ' ';
    if (c == '\n' || c == '\r') c = ' ';
    if (c == 0 && Uniform(0, 3)) c = '~';
    junk += (char)c;
  }
  return junk;
}

// A FEN of the test positions or a few others, often with a field or a
// character mutated: every mutation is either refused or set up.
std::string tSession::Fen() {
  static const std::vector<std::string> Extra = {
      "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1",               // stalemate
      "R6k/6pp/8/8/8/8/8/K7 b - - 0 1",               // mate
      "4k3/8/8/8/8/3n4/8/4K2r w - - 0 1",             // double check
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
      "8/8/8/KPp4r/8/8/8/7k w - c6 0 2",              // e.p. capture that is pinned
      "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
      "8/P7/8/8/8/8/7p/K6k w - - 99 80",
      "8/8/8/8/8/8/8/8 w - - 0 1",
  };
  std::vector<std::string> fens = TestFens();
  fens.insert(fens.end(), Extra.begin(), Extra.end());
  std::string fen = Pick(fens);
  if (Chance(0.5)) return fen;

  std::vector<std::string> fields;
  for (size_t at = 0; at < fen.size();) {
    const size_t end = fen.find(' ', at);
    fields.push_back(fen.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? fen.size() : end + 1;
  }
  static const std::vector<std::vector<std::string>> Values = {
      {},
      {"w", "b", "x", "W", "", "-"},
      {"-", "KQkq", "kq", "Qk", "KQkqx", "x", "KKQ", "", "qkQK"},
      {"-", "e3", "e6", "d6", "c3", "h6", "a3", "e9", "i6", "-5", ""},
      {"0", "99", "100", "-5", "2147483647", "99999999999", "-99999999999", "abc", ""},
      {"1", "0", "-1", "x"},
  };
  for (int n = Uniform(1, 3); n > 0; n--) {
    const size_t f = (size_t)Uniform(0, (int)fields.size() - 1);
    std::string& field = fields[f];
    switch (Uniform(0, 4)) {
      case 0:
        if (f > 0 && f < Values.size()) field = Pick(Values[f]);
        break;
      case 1:
        if (!field.empty()) field[(size_t)Uniform(0, (int)field.size() - 1)] =
            "pnbrqkPNBRQK12345678/ -wbKQkqaeh369x0"[Uniform(0, 36)];
        break;
      case 2:
        if (!field.empty()) field.erase((size_t)Uniform(0, (int)field.size() - 1), 1);
        break;
      case 3:
        field.insert((size_t)Uniform(0, (int)field.size()), 1, "pnbrqkPNBRQK18/ "[Uniform(0, 15)]);
        break;
      default:
        fields.resize(f + 1);  // the fields after this one left out
    }
  }
  std::string out;
  for (size_t i = 0; i < fields.size(); i++) out += (i ? Chance(0.05) ? "  " : " " : "") + fields[i];
  return out;
}

// Random legal moves from the position of Fen (when the set-up takes it),
// now and then a token that is no move, or one that is a move and more.
std::string tSession::MoveList(const std::string& Fen) {
  if (!SetBoard(Fen.c_str())) SetBoard(START_FEN);
  std::string list = " moves";
  const int plies = Chance(0.1) ? Uniform(40, 400) : Uniform(0, 12);
  for (int i = 0; i < plies; i++) {
    const std::vector<tMove> moves = ReferenceLegalMoves();
    const std::string sep = Chance(0.05) ? "\t " : " ";
    if (Chance(0.04)) {
      static const std::vector<std::string> Wrong = {"xx",   "e2e5", "e7e8", "E2E4", "0000",
                                                     "e1g1", "a1a1", "-",    "e2",   "h8h9q"};
      list += sep + Pick(Wrong);
      continue;
    }
    if (moves.empty()) break;
    const tMove m = Pick(moves);
    list += sep + MoveText(m) + (Chance(0.03) ? "x" : "");
    PlayMove(m);
    if (i % 200 == 199) SetBoard(CurrentFen().c_str());
  }
  return list;
}

std::string tSession::PositionLine() {
  std::string line = "position", fen;
  const int setup = Uniform(0, 19);
  if (setup < 8) {
    line += " startpos";
    fen = START_FEN;
  } else if (setup < 17) {
    fen = Fen();
    line += " fen " + fen;
  } else if (setup < 19) {
    fen = model_.Fen;  // the moves go on from the current position
  } else {
    line += Pick(std::vector<std::string>{" startposition", " fen", " FEN x", "", " moves"});
    fen = model_.Fen;
  }
  if (Chance(0.05)) {
    // A long game: knight trips between pawn moves, back and forth.
    const std::vector<std::string> game = KnightShuffleGame(Uniform(1, 40), Uniform(0, 3));
    return "position startpos " + MovesLine(game, game.size());
  }
  if (Chance(0.75)) line += MoveList(fen);
  return line;
}

std::string tSession::SetOptionLine() {
  static const std::vector<std::string> Small = {"1", "2", "4", "16", "0", "-1", "-2147483648",
                                                 "abc", "", " 3", "+2", "7x"};
  static const std::vector<std::string> Large = {"1000", "1001", "2147483647", "2147483648",
                                                 "99999999999", "4096"};
  const std::string value = Chance(0.08) ? Pick(Large) : Pick(Small);
  switch (Uniform(0, 9)) {
    case 0: return "setoption name hash value 4";
    case 1: return "setoption name Hash";
    case 2: return "setoption name Threads value 4";
    case 3: return "setoption  name\tHash  value  " + value;
    case 4: return "setoption name Hash value " + value + " extra";
    default: return "setoption name Hash value " + value;
  }
}

// A "go" line with keywords and values of every kind, and unknown words.
// Bounded tells whether a depth or move time at its end ends the search
// without a "stop": never with a token that begins with "infinite", whose
// reply waits for "stop", "quit" or the end of input however the search ends.
std::string tSession::GoLine(bool& Bounded) {
  static const std::vector<std::string> Keys = {"wtime", "btime", "winc", "binc",
                                                "movestogo", "depth", "movetime"};
  static const std::vector<std::string> Values = {
      "0", "1", "50", "1000", "-1", "-1000", "2147483647", "2147483648",
      "99999999999999999999", "-99999999999999999999", "abc", "+5", "5x"};
  static const std::vector<std::string> Unknown = {
      "ponder", "searchmoves e2e4 d2d4", "nodes 1000", "mate 3", "wtimeout", "infinite",
      "infinitely", "ponderhit", "-", "\"", "%s%n%d"};
  std::string line = Chance(0.1) ? "go" : "go ";
  if (Chance(0.05)) line = " \tgo ";
  for (int n = Uniform(0, 4); n > 0; n--) {
    line += Chance(0.7) ? Pick(Keys) + " " + Pick(Values) : Pick(Unknown);
    line += Chance(0.1) ? "\t" : " ";
  }
  Bounded = Chance(0.6);
  if (Bounded) {
    line += Chance(0.7) ? "depth " + std::to_string(Uniform(1, 4))
                        : "movetime " + std::to_string(Uniform(1, 40));
  } else if (Chance(0.2)) {
    line += Pick(Keys);  // a keyword at the end of the line
  }
  // Only the unknown words hold "infinite", each at the start of its token.
  if (line.find("infinite") != std::string::npos) Bounded = false;
  return line;
}

// 0 to 2 MiB, often right at the limit.
std::string tSession::LongLine() {
  size_t size = Chance(0.6) ? kLongestLine - 1 + (size_t)Uniform(0, 2) : (size_t)Uniform(0, 2 << 20);
  switch (Uniform(0, 2)) {
    case 0: {
      const std::string head = Pick(std::vector<std::string>{"isready", "uci", "help"});
      return head + std::string(size > head.size() ? size - head.size() : 0, Chance(0.5) ? ' ' : '\t');
    }
    case 1: {
      const std::string head = "position startpos moves e2e4", tail = " e7e5";
      if (size < head.size() + tail.size()) size = head.size() + tail.size();
      return head + std::string(size - head.size() - tail.size(), ' ') + tail;
    }
    default: {
      const std::string pattern = Junk(64);
      std::string junk;
      while (junk.size() < size) junk += pattern;
      junk.resize(size);
      return NotGo(junk);
    }
  }
}

std::string tSession::OutsideLine() {
  std::string line;
  const int kind = Uniform(0, 99);
  if (kind < 10) line = Pick(std::vector<std::string>{"isready", "isready", "isreadyx", "ISREADY",
                                                      "isready now", "is ready"});
  else if (kind < 15) line = Pick(std::vector<std::string>{"uci", "ucinewgame", "UCI", "help"});
  else if (kind < 45) line = PositionLine();
  else if (kind < 55) line = SetOptionLine();
  else if (kind < 60) line = Pick(std::vector<std::string>{"stop", "stopx", " stop"});
  else if (kind < 85) line = Junk((size_t)(Chance(0.1) ? Uniform(100, 5000) : Uniform(1, 80)));
  else if (kind < 87) return LongLine();
  else line = Pick(std::vector<std::string>{"", " ", "\t", "\v\f", "   "});
  if (Chance(0.08)) line.insert(0, Pick(std::vector<std::string>{" ", "\t", "  \t", "\v", "\f"}));
  // A NUL ends what the dispatcher sees.
  if (Chance(0.05)) line.insert((size_t)Uniform(0, (int)line.size()), std::string(1, '\0') + Junk(8));
  return NotGo(line);
}

// Lines that may arrive while a search runs: short, each sent in one piece.
// The search takes commands by their first letters, as the command loop does.
std::string tSession::SearchTimeLine() {
  static const std::vector<std::string> Lines = {
      "isready", "isready", " isready", "isreadyx", "quit", "\tquit", "stop", " stop", "stop ",
      "stopx", "uci", "help", "ucinewgame", "position startpos moves e2e4",
      "setoption name Hash value 2", std::string("isready\0x", 9), std::string("stop\0", 5),
      "\"%s\""};
  if (Chance(0.2)) return NotGo(Junk((size_t)Uniform(1, 300)));
  return Pick(Lines);
}

// "go" and "quit" lines come only where the session means them.
std::string tSession::NotGo(std::string Raw) {
  const tCommand c = Classify(Visible(Raw));
  return c == GO || c == QUIT ? "x" + Raw : Raw;
}

void tSession::Send(const std::string& Raw, const std::string& End) {
  engine_.SendReading(Raw + End, output_);
  if (!Raw.empty()) tally_.Lines++;
  tally_.Bytes += (long long)(Raw.size() + End.size());
  sent_.push_back(Shown(Raw) + (End.empty() ? " (no line end)" : ""));
}

// The command loop reads and dispatches Raw: what it must answer.
void tSession::Dispatched(const std::string& Raw) {
  if (quit_ || Raw.empty()) return;
  if (Raw.size() > kLongestLine) {
    owed_.push_back(kTooLongAnswer);
    tally_.OverLong++;
    return;
  }
  const std::string seen = Visible(Raw);
  size_t rest = 0;
  switch (Classify(seen, &rest)) {
    case ISREADY: owed_.push_back("readyok"); break;
    case UCI: owed_.insert(owed_.end(), kUciReply.begin(), kUciReply.end()); break;
    case HELP: owed_.insert(owed_.end(), kHelpReply.begin(), kHelpReply.end()); break;
    case POSITION: {
      const std::string answer = model_.Position(seen.substr(rest));
      if (!answer.empty()) {
        owed_.push_back(answer);
        tally_.Refused++;
      }
      break;
    }
    case QUIT:
      quit_ = true;
      tally_.Quit++;
      break;
    case GO: Fail("the session sent a go line outside a search step: " + Shown(Raw)); break;
    default: break;
  }
}

// A few lines outside a search; the last batch may end with "quit" or in
// the middle of a line.
void tSession::Batch(bool Last, tEnding Ending) {
  std::vector<std::string> lines;
  for (int n = Uniform(1, 6); n > 0; n--) lines.push_back(OutsideLine());
  if (Last && Ending == END_BY_QUIT)
    lines.push_back(Pick(std::vector<std::string>{"quit", "quit", " quit", "quitting",
                                                  std::string("quit\0x", 6)}));
  for (size_t i = 0; i < lines.size() && !quit_; i++) {
    const bool cut = Last && Ending == END_IN_A_LINE && i + 1 == lines.size();
    Send(lines[i], cut ? "" : LineEnd());
    Dispatched(lines[i]);
  }
}

// A "go" line, a few lines while it searches (with "stop" last when
// nothing else ends the search), and its answer: info lines, the poll's
// answers to the lines it read, in order, then one legal "bestmove". The
// poll reads nothing after a stop or a quit (which it does not answer);
// the lines it did not read reach the command loop after the bestmove,
// unless the search read "quit" or the end of input: then the engine ends
// after the bestmove. The model dispatches a quit that the search read as
// the command loop would dispatch it, so both end the session alike.
void tSession::Search(bool Last) {
  bool bounded = false;
  const std::string go = GoLine(bounded);
  const std::vector<std::string> legal = model_.LegalMoves();
  std::vector<std::string> during;
  for (int n = Chance(0.5) ? 0 : Uniform(1, 3); n > 0; n--) during.push_back(SearchTimeLine());
  if (!bounded && !Last) during.push_back("stop");

  Send(go, Last && during.empty() && Chance(0.3) ? "" : LineEnd());
  for (const std::string& line : during) {
    if (Chance(0.6)) usleep((useconds_t)Uniform(0, 15) * 1000);
    Send(line, LineEnd());
  }
  if (Last) {
    engine_.CloseInput();
    closed_ = true;
  }

  ExpectOwed();
  size_t read = 0;      // lines the search read and answered
  bool halted = false;  // it read a stop: it reads no more
  for (std::string line; failure_.empty();) {
    if (!NextLine(line, kSearchMs)) {
      Fail("no bestmove after " + Shown(go));
      return;
    }
    if (line.compare(0, 9, "bestmove ") == 0) {
      bool ok = legal.empty() && line == "bestmove 0000 ";
      for (const std::string& m : legal) ok = ok || line == "bestmove " + m + " ";
      if (!ok) Fail("\"" + Shown(line) + "\" after " + Shown(go) + " in " + model_.Fen);
      tally_.Searches++;
      if (legal.empty()) tally_.NoMove++;
      break;
    }
    if (line.compare(0, 6, "info \"") == 0 || line == "info stop command received" ||
        line == "readyok") {
      // Nothing is owed after a stop, at a quit, or past the last line.
      tPollEffect effect = POLL_GOES_ON;
      const std::string owed = halted || read == during.size() ? "" : PollAnswer(during[read], &effect);
      if (line != owed) {
        Fail("during the search, \"" + Shown(line) + "\" instead of " +
             (owed.empty() ? std::string("nothing") : "\"" + Shown(owed) + "\""));
        return;
      }
      tally_.Echoed++;
      if (line == "readyok") tally_.Ready++;
      if (effect == POLL_STOPS) {
        tally_.Stopped++;
        halted = true;
      }
      read++;
    } else if (line.compare(0, 5, "info ") != 0) {
      Fail("during the search, the line \"" + Shown(line) + "\"");
    }
  }
  const bool quit_before = quit_;
  for (size_t i = read; i < during.size(); i++) Dispatched(during[i]);
  if (quit_ && !quit_before) tally_.QuitInSearch++;
}

bool tSession::NextLine(std::string& Line, int TimeoutMs) {
  const long long end = SteadyMs() + TimeoutMs;
  for (;;) {
    const size_t nl = output_.find('\n', read_);
    if (nl != std::string::npos) {
      Line = output_.substr(read_, nl - read_);
      read_ = nl + 1;
      return true;
    }
    const long long left = end - SteadyMs();
    if (left <= 0 || !engine_.ReadSome(output_, (int)left)) return false;
  }
}

void tSession::ExpectOwed() {
  for (std::string line; !owed_.empty() && failure_.empty(); owed_.pop_front()) {
    if (!NextLine(line, kReplyMs)) {
      Fail("no \"" + Shown(owed_.front()) + "\"");
    } else if (line != owed_.front()) {
      Fail("\"" + Shown(line) + "\" instead of \"" + Shown(owed_.front()) + "\"");
    }
  }
}

// End of input, if not yet; the last answers, nothing more, exit status 0,
// nothing on standard error.
void tSession::Finish() {
  if (!closed_) engine_.CloseInput();
  closed_ = true;
  ExpectOwed();
  if (failure_.empty()) {
    output_ += engine_.ReadToEnd(kReplyMs);
    if (read_ < output_.size()) Fail("more output: \"" + Shown(output_.substr(read_)) + "\"");
  }
  if (engine_.Wait(kReplyMs) != 0) Fail("the engine did not end with status 0: " + engine_.HowItEnded());
  const std::string errors = engine_.Errors();
  if (!errors.empty()) Fail("standard error: " + errors.substr(0, 4000));
}

std::string tSession::Report() {
  std::ostringstream out;
  out << failure_ << "\nthe engine: " << engine_.HowItEnded() << "\nthe model's position: "
      << model_.Fen << "\nlines sent (the last 30 of " << sent_.size() << "):\n";
  for (size_t i = sent_.size() > 30 ? sent_.size() - 30 : 0; i < sent_.size(); i++)
    out << "  " << sent_[i] << "\n";
  const std::string tail = output_.size() > 3000 ? output_.substr(output_.size() - 3000) : output_;
  out << "output (the end):\n" << tail;
  return out.str();
}

std::string tSession::Run(tSessionTally& Tally) {
  const tEnding ending = (tEnding)Uniform(0, 3);
  const int steps = Uniform(2, 10);
  for (int step = 0; step < steps && !quit_ && failure_.empty(); step++) {
    const bool last = step + 1 == steps;
    if (last && ending == END_IN_A_SEARCH) Search(true);
    else if (Chance(0.45)) Search(false);
    else Batch(last, ending);
  }
  if (failure_.empty()) Finish();
  tally_.Sessions = 1;
  Tally.Add(tally_);
  return failure_.empty() ? "" : Report();
}

}  // namespace

void tSessionTally::Add(const tSessionTally& o) {
  Sessions += o.Sessions;
  Lines += o.Lines;
  Bytes += o.Bytes;
  Searches += o.Searches;
  NoMove += o.NoMove;
  Echoed += o.Echoed;
  Stopped += o.Stopped;
  Ready += o.Ready;
  Refused += o.Refused;
  OverLong += o.OverLong;
  Quit += o.Quit;
  QuitInSearch += o.QuitInSearch;
}

std::string tSessionTally::Text() const {
  std::ostringstream out;
  out << Sessions << " sessions, " << Lines << " lines (" << Bytes << " bytes), " << Searches
      << " searches (" << NoMove << " without a legal move), " << Echoed
      << " lines read during searches (" << Stopped << " stop, " << Ready << " isready), " << Refused
      << " FENs refused, " << OverLong << " over-long lines, " << Quit << " ended by quit ("
      << QuitInSearch << " sent during a search)";
  return out.str();
}

std::string RunRandomSession(unsigned Seed, const char* Binary, tSessionTally& Tally) {
  tSession session(Seed, Binary);
  return session.Run(Tally);
}
