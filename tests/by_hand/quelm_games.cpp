// Long runs of the engine binary, started by hand:
//   quelm-games games [options]         refereed games, with their tally
//   quelm-games searches [options]      many searches in one process, with its memory
//   quelm-games long-game [options]     one game of thousands of plies as growing lines
//   quelm-games stop-latency [options]  time from "stop" to "bestmove", and the poll's rate
// "quelm-games help" lists the options. The exit status is 1 when a fault was found.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "position/set_board.h"
#include "tests/engine_session.h"
#include "tests/game_harness.h"
#include "tests/game_referee.h"
#include "tests/position_text.h"
#include "tests/random_positions.h"
#include "tests/reference_moves.h"
#include "tools/lib/search_bench.h"
#include "uci/print.h"
#include "uci/startup.h"

namespace {

const char kUsage[] =
    "usage: quelm-games MODE [--option value ...]\n"
    "modes and their options (defaults in brackets):\n"
    "  games         --games N [200]  --processes 1|2 [2]  --clock TIME+INC [10000+100]\n"
    "                --movetime MS  --depth D  --opening-plies N [4]  --max-plies N [400]\n"

    "  searches      --count N [1000]\n"
    "  long-game     --plies N [3000]  --go TEXT [\"depth 2\"]  --random-every N [8]\n"
    "                --save FILE (the last position line)\n"
    "  stop-latency  --count N [1000]  --max-delay MS [300]  --poll-lines N [100]\n"
    "                --fen FEN (this position only)\n"
    "every mode      --engine release|checked|PATH [release]  --seed S [1]  --patience MS [30000]\n"
    "                --margin MS [100] (a search may end this much after its limit)\n";

// Status 2 keeps a bad command line apart from a run that found faults, which ends with 1. Callers
// rely on it not returning: main ends on this call without a return value.
[[noreturn]] void Usage(const std::string& Why) {
  fprintf(stderr, "quelm-games: %s\n%s", Why.c_str(), kUsage);
  exit(2);
}

// The options as text, keyed by name without the leading dashes. When an option is given twice,
// the later value replaces the earlier one.
struct tOptions {
  std::map<std::string, std::string> Values;

  std::string Text(const std::string& Name, const std::string& Default) const {
    const auto it = Values.find(Name);
    return it == Values.end() ? Default : it->second;
  }
  long long Number(const std::string& Name, long long Default) const {
    const auto it = Values.find(Name);
    if (it == Values.end()) return Default;
    char* end;
    const long long v = strtoll(it->second.c_str(), &end, 10);
    // The whole text must be one decimal number: an empty value leaves end at the start, "12x"
    // leaves it on the x, and "-3" fails the sign test. The default is returned earlier and is not
    // tested.
    if (end == it->second.c_str() || *end || v < 0) Usage("bad value of --" + Name);
    return v;
  }
  bool Has(const std::string& Name) const { return Values.count(Name) != 0; }
};

tOptions ReadOptions(int argc, char** argv, const std::vector<std::string>& Known) {
  tOptions options;
  // argv[1] is the mode, so the pairs of name and value start at 2. A name without a value after
  // it ends in Usage, as does a name the mode does not list in Known.
  for (int i = 2; i < argc; i += 2) {
    const std::string name = argv[i];
    if (name.compare(0, 2, "--") != 0 || i + 1 >= argc) Usage("bad option " + name);
    if (std::find(Known.begin(), Known.end(), name.substr(2)) == Known.end())
      Usage("unknown option " + name);
    options.Values[name.substr(2)] = argv[i + 1];
  }
  return options;
}

tMatchSettings CommonSettings(const tOptions& Options) {
  tMatchSettings s;
  const std::string engine = Options.Text("engine", "release");
  // Two words stand for built binaries; any other text is taken as a path. Testing it here reports
  // a wrong path as a usage error before a process is started.
  s.Engine = engine == "release" ? QUELM_RELEASE_BINARY : engine == "checked" ? QUELM_BINARY : engine;
  if (access(s.Engine.c_str(), X_OK) != 0)
    Usage("no engine at " + s.Engine + (engine == "release" ? " (make release builds it)" : ""));
  s.Seed = (unsigned)Options.Number("seed", 1);
  s.PatienceMs = (int)Options.Number("patience", 30000);
  s.MarginMs = (int)Options.Number("margin", 100);
  return s;
}

// Openings, middlegames and endgames of the search benchmark, then positions
// of random games from start positions with every kind of move; each has a legal move.
std::vector<std::string> PositionPool(unsigned Seed) {
  std::vector<std::string> fens;
  // The benchmark positions must come first and in full: PickPosition takes
  // BenchPositions().size() as the border between the two halves of the pool.
  for (const tBenchPosition& p : BenchPositions()) fens.push_back(p.Fen);
  tRandomGames games;
  games.Seed = Seed;
  games.GamesPerFen = 4;
  games.MaxPlies = 80;
  ForEachRandomPosition(games, [&] {
    if (!ReferenceLegalMoves().empty()) fens.push_back(CurrentFen());
  });
  return fens;
}

// Every even search takes a benchmark position, every odd one a random one.
const std::string& PickPosition(const std::vector<std::string>& Pool, int Search,
                                std::mt19937& Random) {
  // With 10 benchmark positions in a pool of 50, an even search takes one of the indices 0 to 9
  // and an odd one 10 to 49. The pool must hold at least one position past the benchmark ones, or
  // the second remainder would divide by zero.
  const size_t bench = BenchPositions().size();
  return Search % 2 == 0 ? Pool[Random() % bench] : Pool[bench + Random() % (Pool.size() - bench)];
}

// A field of /proc/PID/status in kB; -1 when it cannot be read.
long long StatusKb(int Pid, const std::string& Field) {
  std::ifstream in("/proc/" + std::to_string(Pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, Field.size() + 1, Field + ":") == 0)
      return atoll(line.c_str() + Field.size() + 1);
  return -1;
}

// Nearest-rank percentile: the smallest value that at least the share P of all values does not
// exceed. For five values P = 0.5 gives rank ceil(2.5) = 3, the third smallest, and P = 1.0 the
// largest. Values is a copy, so sorting leaves the caller's order alone; an empty list gives 0.
double Percentile(std::vector<long long> Values, double P) {
  if (Values.empty()) return 0;
  std::sort(Values.begin(), Values.end());
  const size_t rank = (size_t)std::ceil(P * (double)Values.size());
  return (double)Values[std::min(Values.size(), std::max<size_t>(rank, 1)) - 1];
}

// The number after Key in an "info" line; -1 when it has none.
long long InfoField(const std::string& Line, const std::string& Key) {
  // The blanks on both sides keep "depth" from matching inside "seldepth". In "info depth 7
  // seldepth 12 " the match is at 4, and 4 + 5 + 2 = 11 is the place of the 7.
  const size_t at = Line.find(" " + Key + " ");
  return at == std::string::npos ? -1 : atoll(Line.c_str() + at + Key.size() + 2);
}

// Ends the engine and counts a non-empty answer from Quit as a crash. The modes call it before
// they print the tally and take the exit status from it, so that a fault at the end still counts.
void Finish(tPlayer& Player, const tMatchSettings& Settings, tTally& Tally) {
  const std::string how = Player.Quit(Settings.PatienceMs);
  if (!how.empty()) {
    Tally.Crashes++;
    Tally.Note("at quit: " + how);
  }
  CheckPlayer(Player, Tally, "at the end");
}

int RunGames(const tOptions& Options) {
  tMatchSettings s = CommonSettings(Options);
  s.Processes = (int)Options.Number("processes", 2);
  if (s.Processes != 1 && s.Processes != 2) Usage("--processes is 1 or 2");
  s.OpeningPlies = (int)Options.Number("opening-plies", 4);
  s.MaxPlies = (int)Options.Number("max-plies", 400);
  // One limit holds for the whole run: movetime wins over depth, and either makes the clock option
  // go unread.
  if (Options.Has("movetime")) {
    s.Limit = tLimit::MoveTime;
    s.MoveTime = (int)Options.Number("movetime", 0);
  } else if (Options.Has("depth")) {
    s.Limit = tLimit::Depth;
    s.Depth = (int)Options.Number("depth", 0);
  } else {
    const std::string clock = Options.Text("clock", "10000+100");
    // Both numbers must be there: "10000+100" sets Time 10000 and Increment 100, while "10000"
    // converts only one and is refused. The sign tests catch input such as "1000+-5", which %d
    // would accept.
    if (sscanf(clock.c_str(), "%d+%d", &s.Time, &s.Increment) != 2 || s.Time < 0 || s.Increment < 0)
      Usage("--clock is TIME+INC in milliseconds");
  }
  const int games = (int)Options.Number("games", 200);
  printf("%d games of %s, %d process%s, seed %u\n", games, s.Engine.c_str(), s.Processes,
         s.Processes == 1 ? "" : "es", s.Seed);
  tTally tally;
  const long long start = SteadyMs();
  // In runs of ten, each with its own seed, so that progress shows.
  for (int done = 0; done < games; done += 10) {
    tMatchSettings run = s;
    // Seed 1 gives its runs 100003, 100013, 100023 and so on, and seed 2 starts at 200006, so
    // neighbouring seeds do not share a run's seed in matches of up to 100,000 games. The last run
    // is shorter when the count is no multiple of ten: 25 games are played as 10, 10 and 5.
    run.Seed = s.Seed * 100003u + (unsigned)done;
    PlayMatch(run, std::min(10, games - done), tally);
    fprintf(stderr, "%lld games, %lld plies, %lld faults, %lld s\n", tally.Games, tally.Plies,
            tally.Faults(), (SteadyMs() - start) / 1000);
  }
  tally.Print(stdout);
  printf("wall time %lld s\n", (SteadyMs() - start) / 1000);
  return tally.Faults() == 0 ? 0 : 1;
}

// The go lines of the searches, in turn; the last is stopped after 20 ms.
std::vector<tGoLine> SoakGoLines() {
  // Each entry holds the line, its time limit in ms and the delay in ms before "stop" is sent; -1
  // means that there is none.
  return {{"go depth 5", -1, -1},
          {"go movetime 20", 20, -1},
          {"go wtime 3000 btime 3000 winc 30 binc 30", HardLimitOf(3000, 30, true), -1},
          {"go infinite", -1, 20}};
}

// Sends all searches to a single engine process and samples its memory at the checkpoints, so that
// growth from search to search shows in the table.
int RunSearches(const tOptions& Options) {
  const tMatchSettings s = CommonSettings(Options);
  const int count = (int)Options.Number("count", 1000);
  std::mt19937 random(s.Seed);
  const std::vector<std::string> pool = PositionPool(s.Seed);
  const std::vector<tGoLine> go_lines = SoakGoLines();
  tTally tally;
  tPlayer player(s.Engine, 0);
  if (!player.Expect("uci\nisready\n", "readyok", s.PatienceMs)) Usage("the engine does not start");
  const std::vector<int> checkpoints = {0, 1, 10, 100, 250, 500, 750, 1000, 2000, 5000, 10000};
  printf("%d searches in one process of %s\n%8s %10s %10s\n", count, s.Engine.c_str(), "searches",
         "VmRSS kB", "VmHWM kB");
  const long long start = SteadyMs();
  long long rss_at_100 = -1;
  // The loop runs once more than there are searches: row i is measured before search i, thus after
  // i searches, and the extra round only prints the last row.
  for (int i = 0; i <= count && !player.Dead(); i++) {
    if (std::find(checkpoints.begin(), checkpoints.end(), i) != checkpoints.end() || i == count) {
      const long long rss = StatusKb(player.Pid(), "VmRSS");
      if (i == 100) rss_at_100 = rss;
      printf("%8d %10lld %10lld\n", i, rss, StatusKb(player.Pid(), "VmHWM"));
      fflush(stdout);
    }
    if (i == count) break;
    const std::string& fen = PickPosition(pool, i, random);
    // The four lines and PickPosition both cycle on i, so the depth and clock lines fall on
    // benchmark positions, and the movetime and infinite lines on random ones.
    const tGoLine& go = go_lines[i % go_lines.size()];
    tAnswer answer;
    const std::string where = "search " + std::to_string(i) + " in " + fen;
    // False ends the run, as no further answers can be expected; an illegal move below is only
    // noted and the searches go on.
    if (!RunSearch(player, "position fen " + fen, go, s, tally, where, answer)) break;
    if (!tRefereeBoard(fen).IsLegal(answer.Move)) {
      tally.IllegalMoves++;
      tally.Note(where + ": illegal \"" + answer.Move + "\" in " + fen + " / " + go.Line);
    }
    CheckPlayer(player, tally, where);
  }
  // Read before Finish, because the process and its status file are gone after the quit.
  const long long rss_end = StatusKb(player.Pid(), "VmRSS");
  Finish(player, s, tally);
  tally.Print(stdout);
  // The sample at 100 stays -1 when the run did not get that far, and then there is no growth to
  // report.
  if (rss_at_100 >= 0 && count >= 100)
    printf("VmRSS growth from search 100 to search %d: %lld kB\n", count, rss_end - rss_at_100);
  printf("wall time %lld s\n", (SteadyMs() - start) / 1000);
  return tally.Faults() == 0 ? 0 : 1;
}

// Feeds one engine the position line of an ever longer game, searching after each ply. The engine
// proposes the move, the referee's board decides whether it is played or replaced, and the game
// stays in progress until the wanted number of plies.
int RunLongGame(const tOptions& Options) {
  const tMatchSettings s = CommonSettings(Options);
  const int plies = (int)Options.Number("plies", 3000);
  const int random_every = (int)Options.Number("random-every", 8);
  // There is neither a limit to check nor a stop to send, so the text given with --go must name a
  // search that ends by itself.
  const tGoLine go{"go " + Options.Text("go", "depth 2"), -1, -1};
  std::mt19937 random(s.Seed);
  tTally tally;
  tPlayer player(s.Engine, 0);
  if (!player.Expect("uci\nisready\n", "readyok", s.PatienceMs)) Usage("the engine does not start");
  printf("one game of %d plies for %s, \"%s\" after each; the engine's move is played, but a\n"
         "random quiet move in place of a capture and one ply in %d\n",
         plies, s.Engine.c_str(), go.Line.c_str(), random_every);
  const long long start = SteadyMs();
  // The game goes on past every draw rule; only a mate or a stalemate is
  // kept out of it, and captures too where a quiet move can be played, so
  // that the searches see every piece for the whole game.
  tRefereeBoard board;
  struct tSlow {
    long long Ms;
    int Ply;
    std::string Fen;
  };
  std::vector<tSlow> slowest;
  while ((int)board.Moves().size() < plies) {
    const std::string where = "ply " + std::to_string(board.Moves().size());
    tAnswer answer;
    if (!RunSearch(player, board.PositionLine(), go, s, tally, where, answer)) break;
    CheckPlayer(player, tally, where);
    slowest.push_back({answer.ThinkMs, (int)board.Moves().size(), board.Fen()});
    // Sorting after each insertion and dropping the sixth entry keeps the five slowest answers,
    // slowest first, however long the game is.
    std::sort(slowest.begin(), slowest.end(), [](const auto& a, const auto& b) { return a.Ms > b.Ms; });
    if (slowest.size() > 5) slowest.pop_back();
    std::string move = answer.Move;
    if (!board.IsLegal(move)) {
      tally.IllegalMoves++;
      tally.Note(where + ": illegal \"" + move + "\" in " + board.Fen());
    }
    // A random number is drawn only when the first two tests fail, so the sequence depends on the
    // engine's moves as well as on the seed. With 8, about one in eight of the moves that passed
    // those tests is replaced.
    if (board.Takes(move) || !board.LeavesAReply(move) || random() % random_every == 0) {
      std::vector<std::string> moves = board.LegalMoves();
      std::shuffle(moves.begin(), moves.end(), random);
      // Quiet moves first, so that the pieces stay for the whole game.
      std::stable_partition(moves.begin(), moves.end(),
                            [&](const std::string& m) { return !board.Takes(m); });
      // Both halves are still in shuffled order, so this finds a random quiet move that leaves a
      // reply, and a random capture only when no quiet one does.
      const auto next = std::find_if(moves.begin(), moves.end(),
                                     [&](const std::string& m) { return board.LeavesAReply(m); });
      if (next == moves.end()) {
        tally.Note(where + ": every move ends the game in " + board.Fen());
        break;
      }
      move = *next;
    }
    board.Play(move);
    if (board.Moves().size() % 500 == 0)
      fprintf(stderr, "%zu plies, line of %zu characters, %lld s\n", board.Moves().size(),
              board.PositionLine().size(), (SteadyMs() - start) / 1000);
  }
  tally.Plies = (long long)board.Moves().size();
  // Taken while the engine still runs; after Finish there would be no process to read it from.
  const long long rss = StatusKb(player.Pid(), "VmRSS");
  Finish(player, s, tally);
  tally.Print(stdout);
  printf("last position line %zu characters; VmRSS at the end %lld kB; wall time %lld s\n",
         board.PositionLine().size(), rss, (SteadyMs() - start) / 1000);
  printf("final position %s\nthe slowest answers:\n", board.Fen().c_str());
  for (const tSlow& slow : slowest) printf("%6lld ms at ply %d, %s\n", slow.Ms, slow.Ply, slow.Fen.c_str());
  const std::string save = Options.Text("save", "");
  if (!save.empty()) std::ofstream(save) << board.PositionLine() << "\n";
  return tally.Faults() == 0 ? 0 : 1;
}

// One stopped search: Ms runs from the stop to the best move, DelayMs from the start to the stop.
// Depth and Nps come from the last info line and are -1 when it lacks them.
struct tLatency {
  long long Ms;
  long long DelayMs;
  long long Depth, Nps;
  std::string Fen;
};

constexpr long long kPollWaitMs = 20000;  // for the lines of one position

// How often the poll runs: during "go infinite" the poll reads one waiting
// line each time it runs and echoes it, so the echoes' arrival times are
// the poll times. Prints per benchmark position the polls per second and
// the gaps between them, with the search's node rate.
void MeasurePollRate(tPlayer& Player, const tMatchSettings& Settings, int Lines,
                     const std::vector<tBenchPosition>& Positions, tTally& Tally) {
  printf("\nthe poll during go infinite: %d lines waiting, one read per poll\n", Lines);
  printf("%-28s %7s %11s %8s %8s %8s\n", "position", "polls/s", "nps", "gap med", "gap p99",
         "gap max");
  std::vector<long long> all_gaps;
  for (const tBenchPosition& p : Positions) {
    Player.Send("position fen " + std::string(p.Fen) + "\ngo infinite\n");
    // Once the first pass is over the poll can run; then the lines go out together.
    std::string line, last_info;
    // This one deadline covers the wait for depth 2 and, further down, the wait for the best move
    // after the stop. The echoes in between have a deadline of their own.
    const long long patience = SteadyMs() + Settings.PatienceMs;
    // A search that ends by itself (a mate found) before the poll has run
    // all its lines says nothing of the poll.
    bool ended = false;
    // The blank after the 2 keeps "info depth 20" from matching.
    while (!ended && Player.NextLine(line, patience) && line.compare(0, 13, "info depth 2 ") != 0)
      ended = line.compare(0, 9, "bestmove ") == 0;
    std::string junk;
    // "x" is no command, so the poll echoes it and searches on. All lines go out in one piece, so
    // that the next one is already waiting at each poll and the gaps measure the poll, not this
    // sender.
    for (int i = 0; i < Lines && !ended; i++) junk += "x\n";
    Player.Send(junk);
    std::vector<long long> echoes;
    const long long give_up = SteadyMs() + kPollWaitMs;
    while (!ended && (int)echoes.size() < Lines && Player.NextLine(line, give_up)) {
      if (line == "info \"x\" received") echoes.push_back(SteadyMs());
      if (line.compare(0, 11, "info depth ") == 0) last_info = line;
      ended = line.compare(0, 9, "bestmove ") == 0;
    }
    // Saved now, since the loop below sets ended for a search that was stopped as well.
    const bool by_itself = ended;
    // Lines not yet read stand before the stop in the engine's input, and a poll takes one line at
    // a time, so the search ends only after they have been read.
    if (!ended) Player.Send("stop\n");
    while (!ended && Player.NextLine(line, patience))
      ended = line.compare(0, 9, "bestmove ") == 0;
    // The engine reads its input in order, so its readyok shows that no "x" is left unread for the
    // next position's count.
    if (!Player.Expect("isready\n", "readyok", Settings.PatienceMs)) {
      Tally.Note(std::string(p.Name) + ": no answer after stop");
      return;
    }
    if (by_itself) {
      printf("%-28.28s ended by itself after %zu polls\n", p.Name, echoes.size());
      continue;
    }
    // One gap needs two echoes; with fewer there is no rate to give.
    if (echoes.size() < 2) {
      printf("%-28.28s %zu poll%s in %lld s\n", p.Name, echoes.size(), echoes.size() == 1 ? "" : "s",
             kPollWaitMs / 1000);
      continue;
    }
    std::vector<long long> gaps;
    for (size_t i = 1; i < echoes.size(); i++) gaps.push_back(echoes[i] - echoes[i - 1]);
    all_gaps.insert(all_gaps.end(), gaps.begin(), gaps.end());
    // The rate divides gaps, not echoes, by the time from first to last: 100 echoes over 4950 ms
    // are 99 gaps, or 20 polls per second. At least 1 ms is assumed, so echoes within the same
    // millisecond do not divide by zero.
    const double span = (double)std::max(1LL, echoes.back() - echoes.front());
    printf("%-28.28s %7.1f %11lld %8.0f %8.0f %8.0f\n", p.Name, 1000.0 * (double)gaps.size() / span,
           InfoField(last_info, "nps"),
           Percentile(gaps, 0.5), Percentile(gaps, 0.99), Percentile(gaps, 1.0));
  }
  printf("all gaps between polls: median %.0f ms, p99 %.0f ms, max %.0f ms\n",
         Percentile(all_gaps, 0.5), Percentile(all_gaps, 0.99), Percentile(all_gaps, 1.0));
}

int RunStopLatency(const tOptions& Options) {
  const tMatchSettings s = CommonSettings(Options);
  const int count = (int)Options.Number("count", 1000);
  // Zero is raised to 1 because the delay is drawn as 1 plus a remainder by this number: with 300
  // it lies between 1 and 300 ms.
  const int max_delay = (int)std::max(1LL, Options.Number("max-delay", 300));
  std::mt19937 random(s.Seed);
  // One position of the caller's, or the benchmark's and random ones.
  const std::string fen = Options.Text("fen", "");
  if (!fen.empty() && !SetBoard(fen.c_str())) Usage("the engine refuses the FEN " + fen);
  const std::vector<std::string> pool = fen.empty() ? PositionPool(s.Seed) : std::vector{fen};
  std::vector<tBenchPosition> poll_positions(BenchPositions().begin(), BenchPositions().end());
  if (!fen.empty()) poll_positions = {{"the position given", fen.c_str()}};
  tTally tally;
  tPlayer player(s.Engine, 0);
  if (!player.Expect("uci\nisready\n", "readyok", s.PatienceMs)) Usage("the engine does not start");
  printf("%d searches of %s: go infinite, stop after 1 to %d ms\n", count, s.Engine.c_str(),
         max_delay);
  std::vector<tLatency> latencies;
  for (int i = 0; i < count && !player.Dead(); i++) {
    // A pool of one is the caller's own position. PickPosition must not see it, as its index
    // arithmetic expects the benchmark positions at the front.
    const std::string& position = pool.size() == 1 ? pool[0] : PickPosition(pool, i, random);
    const long long delay = 1 + (long long)(random() % (unsigned)max_delay);
    tAnswer answer;
    const std::string where = "search " + std::to_string(i);
    if (!RunSearch(player, "position fen " + position, {"go infinite", -1, delay}, s, tally, where,
                   answer))
      break;
    if (!tRefereeBoard(position).IsLegal(answer.Move)) {
      tally.IllegalMoves++;
      tally.Note(where + ": illegal \"" + answer.Move + "\" in " + position);
    }
    // A search to which no stop was sent has no latency and is left out. Otherwise, with the stop
    // at 120 ms and the best move at 127 ms, the entry is 7.
    if (answer.StopMs >= 0)
      latencies.push_back({answer.ThinkMs - answer.StopMs, delay, InfoField(answer.LastInfo, "depth"),
                           InfoField(answer.LastInfo, "nps"), position});
    CheckPlayer(player, tally, where);
  }
  std::vector<long long> ms;
  for (const tLatency& l : latencies) ms.push_back(l.Ms);
  printf("stop to bestmove over %zu searches: median %.0f ms, p99 %.0f ms, max %.0f ms\n", ms.size(),
         Percentile(ms, 0.5), Percentile(ms, 0.99), Percentile(ms, 1.0));
  std::sort(latencies.begin(), latencies.end(),
            [](const tLatency& a, const tLatency& b) { return a.Ms > b.Ms; });
  printf("the slowest:\n%6s %6s %6s %10s  %s\n", "ms", "delay", "depth", "nps", "position");
  for (size_t i = 0; i < latencies.size() && i < 10; i++)
    printf("%6lld %6lld %6lld %10lld  %s\n", latencies[i].Ms, latencies[i].DelayMs,
           latencies[i].Depth, latencies[i].Nps, latencies[i].Fen.c_str());
  // The poll is measured on the same process, so this is skipped when the engine has died in the
  // searches above.
  if (!player.Dead())
    MeasurePollRate(player, s, (int)Options.Number("poll-lines", 100), poll_positions, tally);
  Finish(player, s, tally);
  printf("\n");
  tally.Print(stdout);
  return tally.Faults() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Usage("which mode?");
  if (std::string(argv[1]) == "help") {
    fputs(kUsage, stdout);
    return 0;
  }
  // The referee sets up positions on the engine's board in this process.
  InitEngine();
  gSilent = 1;
  const std::vector<std::string> common = {"engine", "seed", "patience", "margin"};
  // Takes its list by value and returns it with the shared options added. Each mode thus accepts
  // its own names and these four, and "games --count 5" is refused as unknown.
  const auto with = [&](std::vector<std::string> More) {
    More.insert(More.end(), common.begin(), common.end());
    return More;
  };
  const std::string mode = argv[1];
  if (mode == "games")
    return RunGames(ReadOptions(argc, argv, with({"games", "processes", "clock", "movetime", "depth",
                                                  "opening-plies", "max-plies"})));
  if (mode == "searches") return RunSearches(ReadOptions(argc, argv, with({"count"})));
  if (mode == "long-game")
    return RunLongGame(ReadOptions(argc, argv, with({"plies", "go", "random-every", "save"})));
  if (mode == "stop-latency")
    return RunStopLatency(ReadOptions(argc, argv, with({"count", "max-delay", "poll-lines", "fen"})));
  Usage("unknown mode " + mode);
}
