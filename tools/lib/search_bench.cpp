/*
 * Searches a fixed set of positions to a given depth and reports score, best move, nodes and time.
 * BenchPositions hands out the table, and SearchBenchPosition takes one FEN through table set-up,
 * board set-up and search. The search works on global state, so the limits, the silent flag and
 * the node counters are shared with the rest of the program, and calls must not overlap.
 */
#include "tools/lib/search_bench.h"

#include "eval/eval_caches.h"
#include "position/set_board.h"
#include "search/clock.h"
#include "search/hash_table.h"
#include "search/iterate.h"
#include "search/limits.h"
#include "search/search_globals.h"
#include "uci/print.h"

namespace {

// The groups cover different kinds of search: quiet openings, tactical middlegames, replies to
// check and endgames with few pieces.
const tBenchPosition kPositions[] = {
    // Openings.
    {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"Ruy Lopez", "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3"},
    {"Sicilian Najdorf", "rnbqkb1r/1p2pppp/p2p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - 0 6"},
    {"Queen's Gambit Declined", "rnbqkb1r/ppp2ppp/4pn2/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4"},
    {"King's Indian", "rnbq1rk1/ppp1ppbp/3p1np1/8/2PPP3/2N2N2/PP3PPP/R1BQKB1R w KQ - 1 6"},
    {"en passant open", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3"},
    // Middlegames with tactics.
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
    {"promotions and castling", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"},
    {"pawn on the seventh", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"},
    {"symmetric Italian", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10"},
    {"queen check to mate", "1k1r4/pp1b1R2/3q2pp/4p3/2B5/4Q3/PPP2B2/2K5 b - - 0 1"},
    {"central break", "3r1k2/4npp1/1ppr3p/p6P/P2PPPP1/1NR5/5K2/2R5 w - - 0 1"},
    {"pawn wedge", "rnbqkb1r/p3pppp/1p6/2ppP3/3N4/2P5/PPP1QPPP/R1B1KB1R w KQkq - 0 1"},
    {"knight jump", "r1b2rk1/2q1b1pp/p2ppn2/1p6/3QP3/1BN1B3/PPP3PP/R4RK1 w - - 0 1"},
    {"opposite castling", "2kr1bnr/pbpq4/2n1pp2/3p3p/3P1P1B/2N2N1Q/PPP3PP/2KR1B1R w - - 0 1"},
    {"bishop defence", "r3r1k1/ppqb1ppp/8/4p1NQ/8/2P5/PP3PPP/R3R1K1 b - - 0 1"},
    {"queen sacrifice", "2r3k1/1p2q1pp/2b1pr2/p1pp4/6Q1/1P1PP1R1/P1PN2PP/5RK1 w - - 0 1"},
    {"knight outpost", "r1bqkb1r/4npp1/p1p4p/1p1pP1B1/8/1B6/PPPN1PPP/R2QK2R w KQkq - 0 1"},
    {"knight to h6", "3rn2k/ppb2rpp/2ppqp2/5N2/2P1P3/1P5Q/PB3PPP/3RR1K1 w - - 0 1"},
    {"bishop takes", "2r2rk1/1bqnbpp1/1p1ppn1p/pP6/N1P1P3/P2B1N1P/1B2QPP1/R2R2K1 b - - 0 1"},
    // In check.
    {"bishop check", "rnbqkbnr/ppp2ppp/3p4/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 1 3"},
    {"bishop takes f7 with check", "r1bqk1nr/pppp1Bpp/2n5/2b1p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 0 4"},
    {"queen check", "rnbqk1nr/ppp2ppp/4p3/3p4/QbPP4/2N5/PP2PPPP/R1B1KBNR b KQkq - 1 4"},
    {"rook check", "8/8/4k3/8/2K5/8/8/4R3 b - - 0 1"},
    // Endgames.
    {"pawn breakthrough", "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1"},
    {"rook and pawns", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"},
    {"Lucena", "1K1k4/1P6/8/8/8/8/r7/2R5 w - - 0 1"},
    {"king and pawn", "4k3/8/4K3/4P3/8/8/8/8 w - - 0 1"},
    {"rook endgame", "2r3k1/pppR1pp1/4p3/4P1P1/5P2/1P4K1/P1P5/8 w - - 0 1"},
    {"knight against bishop", "4b3/p3kp2/6p1/3pP2p/2pP1P2/4K1P1/P3N2P/8 w - - 0 1"},
};

}  // namespace

// The span refers to a constant array with static lifetime, so it stays valid until the program
// ends and callers need not copy it.
std::span<const tBenchPosition> BenchPositions() { return kPositions; }

// The result starts zeroed, so a FEN that SetBoard refuses comes back with SetUp false and no
// nodes. By then the hash table and caches have already been reset.
tBenchResult SearchBenchPosition(const char* Fen, int Depth) {
  tBenchResult result{};
  // Entries left from an earlier position could cut off or reorder this search, and the node count
  // would then depend on the order of the calls.
  HashSetSize(16000000);
  ClearEvalCaches();
  if (!SetBoard(Fen)) return result;
  result.SetUp = true;

  // A depth limit and no clock: the same tree on any machine.
  gSoftLimit = TIME_INFINITE;
  gHardLimit = 0;
  // The caller's setting is kept and put back after the search, so a caller that was already
  // silent stays so.
  const u8 silent = gSilent;
  gSilent = 1;
  // The clock starts after the tables and the board are set up, so Ms covers only Iterate.
  const u64 start = GetTime();
  Iterate(Depth, &result.Score, &result.BestMove);
  result.Ms = GetTime() - start;
  gSilent = silent;
  // The total adds the two counters, gNodes and gQNodes, so neither alone matches the reported
  // figure.
  result.Nodes = gNodes + gQNodes;
  return result;
}
