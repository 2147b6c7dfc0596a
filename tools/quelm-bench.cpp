// Search benchmark and signature:
//   quelm-bench [DEPTH]
// searches every position of the fixed list to DEPTH (default 10) from a
// fresh state and prints per position the depth, nodes, time and best move,
// then the totals. The total node count changes with any change of the search.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "search/limits.h"
#include "tools/lib/search_bench.h"
#include "uci/move_text.h"
#include "uci/startup.h"

namespace {

constexpr int kDefaultDepth = 10;

// The search polls standard input and stops at its end; give it a pipe
// that stays open and silent, whatever the caller attached.
void QuietenInput() {
  int fds[2];
  if (pipe(fds) == 0) {
    dup2(fds[0], 0);
    close(fds[0]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int depth = kDefaultDepth;
  if (argc > 2) {
    fprintf(stderr, "usage: quelm-bench [DEPTH]\n");
    return 2;
  }
  if (argc == 2) {
    char* end;
    const long d = strtol(argv[1], &end, 10);
    if (end == argv[1] || *end || d < 1 || d >= MAX_DEPTH) {
      fprintf(stderr, "quelm-bench: bad depth \"%s\" (1 to %d)\n", argv[1], MAX_DEPTH - 1);
      return 2;
    }
    depth = (int)d;
  }

  QuietenInput();
  InitEngine();
  u64 total_nodes = 0, total_ms = 0;
  int number = 0;
  printf("%3s %5s %12s %8s  %-6s %s\n", "#", "depth", "nodes", "ms", "best", "position");
  for (const tBenchPosition& p : BenchPositions()) {
    const tBenchResult r = SearchBenchPosition(p.Fen, depth);
    if (!r.SetUp) {
      fprintf(stderr, "quelm-bench: cannot set up \"%s\"\n", p.Fen);
      return 1;
    }
    total_nodes += r.Nodes;
    total_ms += r.Ms;
    printf("%3d %5d %12llu %8llu  %-6s %s\n", ++number, depth, (unsigned long long)r.Nodes,
           (unsigned long long)r.Ms, r.BestMove.All ? UciMoveString(r.BestMove) : "0000", p.Name);
  }
  const u64 ms = total_ms > 0 ? total_ms : 1;
  printf("\ntotal nodes %llu\ntotal time %llu ms\nnodes per second %llu\n",
         (unsigned long long)total_nodes, (unsigned long long)total_ms,
         (unsigned long long)(total_nodes * 1000 / ms));
  return 0;
}
