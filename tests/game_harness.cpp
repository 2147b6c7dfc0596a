/*
 * Plays games between engine processes over the UCI text protocol and counts how they end and what
 * goes wrong on the way. PlayMatch starts the engines and replaces dead ones between games;
 * PlayGame asks GoFor for a go line, lets RunSearch send it and collect the reply, and has a
 * tRefereeBoard judge the move. A tPlayer wraps one process with its buffered output and its
 * standard error file, while faults go into the tTally as counters and notes. CheckPlayer has to
 * run before a dead player is replaced, because the player's destructor deletes the error file.
 * The hard limits come from AllotTime run inside this process, through the globals gSoftLimit and
 * gHardLimit.
 */
#include "tests/game_harness.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "search/limits.h"
#include "search/search_globals.h"
#include "tests/engine_session.h"
#include "tests/game_referee.h"
#include "uci/go_command.h"

namespace {

constexpr size_t kNotesKept = 30;

// The counter keeps paths apart when an engine is restarted under the same number. StartPlayer
// builds the new player before the old one is destroyed, so with equal names the old destructor
// would unlink the new player's file.
std::string StderrPath(int Number) {
  static int started = 0;
  return "/tmp/quelm-games-" + std::to_string(getpid()) + "-" + std::to_string(Number) + "-" +
         std::to_string(started++) + ".stderr";
}

// "bestmove " and a move in coordinate text (or 0000) and one blank, nothing else.
bool WellFormedBestMove(const std::string& Line, std::string& Move) {
  // Index 9 is just past "bestmove ". The first blank from there must be the last character:
  // "bestmove e2e4 " has 14 characters and its blank at 13. Move is filled in before the checks,
  // so the caller has the text even when the result is false.
  const size_t start = 9, end = Line.find(' ', start);
  Move = Line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (end != Line.size() - 1) return false;
  if (Move == "0000") return true;
  if (Move.size() != 4 && Move.size() != 5) return false;
  for (int i : {0, 2})
    if (Move[i] < 'a' || Move[i] > 'h' || Move[i + 1] < '1' || Move[i + 1] > '8') return false;
  return Move.size() == 4 || std::string("qrbn").find(Move[4]) != std::string::npos;
}

std::string FirstLine(const std::string& Text) { return Text.substr(0, Text.find('\n')); }

}  // namespace

// Losses on time and aborted games are left out of the sum; an overrun counts once it is past the
// margin.
long long tTally::Faults() const {
  return IllegalMoves + Crashes + Hangs + MissingBestMoves + ExtraBestMoves + OutputAfterBestMove +
         StrayLines + StderrReports + Overruns;
}

// Past kNotesKept further texts are dropped while the counters go on, so a match full of faults
// still prints a short report.
void tTally::Note(const std::string& Text) {
  if (FaultNotes.size() < kNotesKept) FaultNotes.push_back(Text);
}

void tTally::Print(FILE* Out) const {
  fprintf(Out, "games %lld, plies %lld, searches %lld\n", Games, Plies, Searches);
  fprintf(Out, "results: white wins %lld, black wins %lld, draws %lld, unfinished at the ply cap %lld, "
          "aborted by a fault %lld\n", WhiteWins, BlackWins, Draws, Unfinished, Aborted);
  fprintf(Out, "  by checkmate %lld, stalemate %lld, threefold repetition %lld, fifty-move rule %lld, "
          "insufficient material %lld, loss on time %lld\n",
          Mates, Stalemates, Repetitions, FiftyMoves, NoMaterial, LossesOnTime);
  fprintf(Out, "illegal moves %lld\ncrashes %lld\nhangs %lld\n", IllegalMoves, Crashes, Hangs);
  fprintf(Out, "missing bestmoves %lld, second bestmoves %lld, output after bestmove %lld, "
          "stray or malformed lines %lld\n", MissingBestMoves, ExtraBestMoves, OutputAfterBestMove,
          StrayLines);
  fprintf(Out, "reports on standard error (assertions, sanitizers) %lld\n", StderrReports);
  fprintf(Out, "timed searches %lld, time overruns %lld", TimedSearches, Overruns);
  // LargestOverrunMs is think time minus limit and may be negative: a search of 80 ms under a
  // limit of 100 gives -20, printed as ended 20 ms before it.
  if (TimedSearches > 0 && LargestOverrunMs > 0)
    fprintf(Out, ", largest overrun %lld ms", LargestOverrunMs);
  else if (TimedSearches > 0)
    fprintf(Out, ", none beyond its limit (the latest ended %lld ms before it)", -LargestOverrunMs);
  fprintf(Out, "\nlongest think %lld ms\n", LongestThinkMs);
  if (NoClockTest > 0)
    fprintf(Out, "searches given no hard limit by the clocks (no clock test inside a pass) %lld, "
            "of them over the clock %lld\n", NoClockTest, NoClockTestOverruns);
  for (const std::string& note : FaultNotes) fprintf(Out, "  %s\n", note.c_str());
  if ((long long)FaultNotes.size() < Faults() + LossesOnTime)
    fprintf(Out, "  (only the first %zu notes are shown)\n", FaultNotes.size());
}

// Members are built in the order of their declaration, so stderr_path_ has to be declared ahead of
// process_, which is started with it.
tPlayer::tPlayer(const std::string& Binary, int Number)
    : stderr_path_(StderrPath(Number)), process_(Binary, stderr_path_) {}

tPlayer::~tPlayer() {
  if (!dead_) Kill();
  unlink(stderr_path_.c_str());
}

// Bytes after the first line end stay in pending_ for the next call: "info a\nbest" yields "info
// a" and keeps "best" until its line end arrives. A complete buffered line is returned even when
// the deadline has passed, since the clock is read after the buffer.
bool tPlayer::NextLine(std::string& Line, long long DeadlineMs) {
  for (;;) {
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      Line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    const long long left = DeadlineMs - SteadyMs();
    if (left <= 0) return false;
    if (!process_.ReadSome(pending_, (int)left)) {
      // Nothing more, well before the deadline: the output has ended.
      if (SteadyMs() < DeadlineMs) dead_ = ended_ = true;
      return false;
    }
  }
}

// One deadline covers all the lines read. Lines that differ from Answer are dropped here and reach
// no tally. Command carries its own line ends and may hold several commands, as
// "ucinewgame\nisready\n" does.
bool tPlayer::Expect(const std::string& Command, const std::string& Answer, int PatienceMs) {
  Send(Command);
  const long long deadline = SteadyMs() + PatienceMs;
  for (std::string line; NextLine(line, deadline);)
    if (line == Answer) return true;
  return false;
}

// Opens the file anew and starts at the offset reached last time, so a report is returned once and
// later calls give just what was added.
std::string tPlayer::TakeStderr() {
  std::ifstream in(stderr_path_, std::ios::binary);
  in.seekg(stderr_seen_);
  std::ostringstream text;
  text << in.rdbuf();
  stderr_seen_ += (long long)text.str().size();
  return text.str();
}

// An empty result means exit status 0. The signal is asked for ahead of the status, so that a
// death by signal is not described as "did not end".
std::string tPlayer::HowItEnded() {
  const int status = process_.Wait(10000);
  if (process_.Signal() != 0) return "signal " + std::to_string(process_.Signal());
  if (status == -1) return "did not end";
  return status == 0 ? "" : "exit status " + std::to_string(status);
}

// An engine already dead gives an empty result, because its end is reported through TakeEnd or was
// brought about by Kill. Here ended_ stays as it is, so CheckPlayer does not count a bad exit on
// quit a second time.
std::string tPlayer::Quit(int PatienceMs) {
  if (dead_) return "";
  Send("quit\n");
  const int status = process_.Wait(PatienceMs);
  if (status == -1 && process_.Signal() == 0) {
    Kill();
    return "did not end on quit";
  }
  dead_ = true;
  return HowItEnded();
}

// Sets dead_ but not ended_: TakeEnd then does not pass off a kill by the harness as the engine
// ending by itself.
void tPlayer::Kill() {
  kill(process_.Pid(), SIGKILL);
  process_.Wait(10000);
  dead_ = true;
}

// Clears ended_, so one end is counted once however often CheckPlayer runs; dead_ stays set. A
// clean exit gets a text too, since an engine that leaves without being told to quit counts as a
// crash whatever its status.
bool tPlayer::TakeEnd(std::string& How) {
  if (!ended_) return false;
  ended_ = false;
  How = HowItEnded();
  if (How.empty()) How = "exit status 0";
  return true;
}

// Both limits are reset first, so a value from an earlier call cannot show through when AllotTime
// sets none. GoFor relies on this and reads TIME_INFINITE as "no hard limit".
long long HardLimitOf(int Time, int Increment, bool ClockGiven) {
  gSoftLimit = TIME_INFINITE;
  gHardLimit = TIME_INFINITE;
  AllotTime(Time, Increment, 0, ClockGiven);
  return (long long)gHardLimit;
}

// False means that no bestmove came and the player is dead. True means that Answer holds the text
// of a move, which may still be malformed or illegal, and the player may have died after giving
// it.
bool RunSearch(tPlayer& Player, const std::string& Position, const tGoLine& Go,
               const tMatchSettings& Settings, tTally& Tally, const std::string& Where,
               tAnswer& Answer) {
  Tally.Searches++;
  Answer = tAnswer();
  Player.Send(Position + "\n");
  // Taken before the go line is written, so the think time includes the delivery of the command
  // and of the reply.
  const long long start = SteadyMs();
  Player.Send(Go.Line + "\n");
  const std::string context = Where + ": " + Go.Line;
  // A negative FlagMs or LimitMs stands for no such limit. With a flag at 1100 ms, a limit of 400
  // and a patience of 5000 the deadline is 6100 ms after the start.
  long long deadline = start + std::max({Go.FlagMs, Go.LimitMs, 0LL}) + Settings.PatienceMs;
  const long long stop_at = Go.FlagMs;
  // Without a flag the search counts as stopped from the outset: no "stop" is sent, and a timeout
  // is a hang at once.
  bool stopped = stop_at < 0;
  std::string line;
  for (;;) {
    // The flag falls once the time is over, a millisecond after it.
    const long long wait_until = stopped ? deadline : std::min(deadline, start + stop_at + 1);
    if (!Player.NextLine(line, wait_until)) {
      if (Player.Dead()) {
        Tally.MissingBestMoves++;
        Tally.Note(context + ": the engine's output ended without a bestmove");
        return false;
      }
      if (!stopped) {
        // The flag has fallen: as a GUI does, stop the search and take its move.
        Player.Send("stop\n");
        Answer.StopMs = SteadyMs() - start;
        stopped = true;
        // The engine gets its full patience again, counted from the "stop".
        deadline = SteadyMs() + Settings.PatienceMs;
        continue;
      }
      Tally.MissingBestMoves++;
      Tally.Hangs++;
      Tally.Note(context + ": no bestmove within " + std::to_string(SteadyMs() - start) + " ms");
      Player.Kill();
      return false;
    }
    if (line.compare(0, 9, "bestmove ") == 0) break;
    if (line.compare(0, 11, "info depth ") == 0) Answer.LastInfo = line;
    if (line.compare(0, 5, "info ") != 0) {
      Tally.StrayLines++;
      Tally.Note(context + ": stray line before the bestmove: \"" + line + "\"");
    }
  }
  Answer.ThinkMs = SteadyMs() - start;
  Tally.LongestThinkMs = std::max(Tally.LongestThinkMs, Answer.ThinkMs);
  if (Go.LimitMs >= 0) {
    Tally.TimedSearches++;
    // With a limit of 400 and a margin of 50, a think of 430 ms can raise the largest overrun to
    // 30 but is no fault; 460 ms is one.
    const long long over = Answer.ThinkMs - Go.LimitMs;
    Tally.LargestOverrunMs = std::max(Tally.LargestOverrunMs, over);
    if (Go.NoClockTest) Tally.NoClockTest++;
    // Such a search has only the flag for its limit, and the flag knows no margin.
    if (Go.NoClockTest && over > 0) Tally.NoClockTestOverruns++;
    if (over > Settings.MarginMs) {
      Tally.Overruns++;
      Tally.Note(context + ": took " + std::to_string(Answer.ThinkMs) + " ms for a limit of " +
                 std::to_string(Go.LimitMs) + " ms" +
                 (Go.NoClockTest ? " (no hard limit from the clock: no clock test inside a pass)" : ""));
    }
  }
  // A malformed line does not end the search as failed. PlayGame still tests the extracted move,
  // so a legal move that merely lacks its final blank is played on.
  if (!WellFormedBestMove(line, Answer.Move)) {
    Tally.StrayLines++;
    Tally.Note(context + ": malformed \"" + line + "\"");
  }

  // Everything the search printed has arrived before the answer to isready.
  Player.Send("isready\n");
  const long long ready_by = SteadyMs() + Settings.PatienceMs;
  for (;;) {
    if (!Player.NextLine(line, ready_by)) {
      Tally.Note(context + ": no readyok after the bestmove");
      if (!Player.Dead()) {
        Tally.Hangs++;
        Player.Kill();
      }
      return true;  // the move stands; the next search finds the player gone
    }
    if (line == "readyok") break;
    if (line.compare(0, 9, "bestmove ") == 0) {
      Tally.ExtraBestMoves++;
      Tally.Note(context + ": a second \"" + line + "\"");
    } else {
      Tally.OutputAfterBestMove++;
      Tally.Note(context + ": after the bestmove: \"" + line + "\"");
    }
  }
  return true;
}

// Takes what is new since the last call, so it can run after a failed search and again after the
// game without counting anything twice. However long the error text, it is one report, noted by
// its first line.
void CheckPlayer(tPlayer& Player, tTally& Tally, const std::string& Where) {
  std::string how;
  if (Player.TakeEnd(how)) {
    Tally.Crashes++;
    Tally.Note(Where + ": the engine ended by itself: " + how);
  }
  const std::string err = Player.TakeStderr();
  if (!err.empty()) {
    Tally.StderrReports++;
    Tally.Note(Where + ": on standard error: " + FirstLine(err));
  }
}

namespace {

using tPlayers = std::vector<std::unique_ptr<tPlayer>>;

void StartPlayer(tPlayers& Players, int Number, const tMatchSettings& Settings, tTally& Tally) {
  Players[Number] = std::make_unique<tPlayer>(Settings.Engine, Number);
  if (!Players[Number]->Expect("uci\n", "uciok", Settings.PatienceMs)) {
    Tally.Note("engine " + std::to_string(Number) + " did not answer uci");
    CheckPlayer(*Players[Number], Tally, "start of engine " + std::to_string(Number));
  }
}

// Loser is 0 for white, 1 for black and negative for a draw. A loss on time passes tGameEnd::None
// with a loser, so it adds a win but no kind of ending.
void Score(tGameEnd End, int Loser, tTally& Tally) {
  switch (End) {
    case tGameEnd::Checkmate: Tally.Mates++; break;
    case tGameEnd::Stalemate: Tally.Stalemates++; break;
    case tGameEnd::Repetition: Tally.Repetitions++; break;
    case tGameEnd::FiftyMoves: Tally.FiftyMoves++; break;
    case tGameEnd::Material: Tally.NoMaterial++; break;
    case tGameEnd::None: break;
  }
  if (Loser < 0)
    Tally.Draws++;
  else
    (Loser == 0 ? Tally.BlackWins : Tally.WhiteWins)++;
}

// The go line for the side to move.
tGoLine GoFor(const tMatchSettings& Settings, const long long Clock[2], int Side) {
  tGoLine go;
  switch (Settings.Limit) {
    case tLimit::Clock: {
      const int inc = Settings.Increment;
      go.Line = "go wtime " + std::to_string(Clock[0]) + " btime " + std::to_string(Clock[1]) +
                " winc " + std::to_string(inc) + " binc " + std::to_string(inc);
      // Matches the bookkeeping in PlayGame, which adds the increment and takes off the think
      // time: with 1000 ms and an increment of 100, a think of 1100 leaves 0 and plays on, while
      // 1101 leaves -1 and loses.
      go.FlagMs = Clock[Side] + inc;
      go.LimitMs = HardLimitOf((int)Clock[Side], inc, Clock[0] != 0 || Clock[1] != 0);
      // No clock test at all (both clocks at 0 and no increment): what
      // bounds the search is the clock itself.
      go.NoClockTest = go.LimitMs == (long long)TIME_INFINITE;
      if (go.NoClockTest) go.LimitMs = go.FlagMs;
      break;
    }
    case tLimit::MoveTime:
      go.Line = "go movetime " + std::to_string(Settings.MoveTime);
      go.LimitMs = Settings.MoveTime;
      break;
    case tLimit::Depth:
      go.Line = "go depth " + std::to_string(Settings.Depth);
      break;
  }
  return go;
}

void PlayGame(int Game, const tMatchSettings& Settings, tPlayers& Players, tTally& Tally) {
  // Seeding from the match seed and the game number makes an opening independent of the games
  // before it.
  std::seed_seq seed{Settings.Seed, (unsigned)Game};
  std::mt19937 random(seed);
  tRefereeBoard board;
  for (int i = 0; i < Settings.OpeningPlies && board.End() == tGameEnd::None; i++)
    board.Play(board.LegalMoves()[random() % board.LegalMoves().size()]);
  for (auto& player : Players)
    if (!player->Expect("ucinewgame\nisready\n", "readyok", Settings.PatienceMs))
      Tally.Note("game " + std::to_string(Game) + ": no readyok after ucinewgame");
  Tally.Games++;

  long long clock[2] = {Settings.Time, Settings.Time};
  // Every way out of the game goes through here, so the plies are added once per game, the random
  // opening ones included. A null How adds no note.
  const auto finish = [&](const char* How) {
    Tally.Plies += (long long)board.Moves().size();
    if (How) Tally.Note("game " + std::to_string(Game) + " " + How + ": " + board.PositionLine());
  };
  for (;;) {
    // Asked before the ply cap, so a game that ends on its last allowed ply gets its result. At
    // checkmate the side to move is the loser.
    const tGameEnd end = board.End();
    if (end != tGameEnd::None) {
      Score(end, end == tGameEnd::Checkmate ? board.SideToMove() : -1, Tally);
      return finish(nullptr);
    }
    if ((int)board.Moves().size() >= Settings.MaxPlies) {
      Tally.Unfinished++;
      return finish(nullptr);
    }
    const int side = board.SideToMove();
    // Two engines swap colours from game to game: in game 0 white is player 0, in game 1 white is
    // player 1. A single process plays both sides.
    tPlayer& player = *Players[Settings.Processes == 1 ? 0 : (side + Game) % 2];
    if (player.Dead()) {
      Tally.Aborted++;
      return finish("aborted, the engine is gone");
    }
    const tGoLine go = GoFor(Settings, clock, side);
    const std::string where = "game " + std::to_string(Game) + " ply " +
                              std::to_string(board.Moves().size()) + " in " + board.Fen();
    tAnswer answer;
    const std::string position = board.PositionLine();
    if (!RunSearch(player, position, go, Settings, Tally, where, answer)) {
      CheckPlayer(player, Tally, where);
      Tally.Aborted++;
      return finish("aborted, no answer");
    }
    const std::string& move = answer.Move;
    const long long think = answer.ThinkMs;
    if (!board.IsLegal(move)) {
      // The game is dropped without a result, but the engine stays alive and plays the next one.
      Tally.IllegalMoves++;
      Tally.Aborted++;
      Tally.Note(where + ": illegal \"" + move + "\"" +
                 (board.IsLegalForTheOtherSide(move) ? " (a move of the side not to move)" : "") +
                 " after: " + position + " / " + go.Line);
      return finish(nullptr);
    }
    board.Play(move);
    if (Settings.Limit == tLimit::Clock) {
      clock[side] += Settings.Increment - think;
      if (clock[side] < 0) {
        Tally.LossesOnTime++;
        Score(tGameEnd::None, side, Tally);
        return finish("lost on time");
      }
    }
  }
}

}  // namespace

void PlayMatch(const tMatchSettings& Settings, int Games, tTally& Tally) {
  // The players start as null pointers, so the first game launches them through the same test that
  // later replaces dead ones.
  tPlayers players(Settings.Processes);
  for (int game = 0; game < Games; game++) {
    for (int k = 0; k < Settings.Processes; k++)
      if (!players[k] || players[k]->Dead()) StartPlayer(players, k, Settings, Tally);
    PlayGame(game, Settings, players, Tally);
    // Collects what the game left behind while the dead players and their error files still exist;
    // the next turn of the loop may replace them.
    for (auto& player : players) CheckPlayer(*player, Tally, "game " + std::to_string(game));
  }
  for (int k = 0; k < Settings.Processes; k++) {
    const std::string how = players[k]->Quit(Settings.PatienceMs);
    if (!how.empty()) {
      Tally.Crashes++;
      Tally.Note("engine " + std::to_string(k) + " at quit: " + how);
    }
    // Reads standard error once more, since an engine may write its last report while it shuts
    // down.
    CheckPlayer(*players[k], Tally, "end of the match");
  }
}
