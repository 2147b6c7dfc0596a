#!/bin/bash
# Speed of the release build beside two public engines, in one run so that
# the ratios hold on a shared machine: perft against Ethereal (which also
# makes every leaf), search nodes per second against Glaurung on one thread,
# and the time from start to "uciok". Installs the two engines when missing.
#   tools/bench-peers.sh [SEARCH_MS]
set -euo pipefail
cd "$(dirname "$0")/.."
search_ms=${1:-5000}
ethereal=/usr/games/ethereal-chess
glaurung=/usr/games/glaurung
if [ ! -x $ethereal ] || [ ! -x $glaurung ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q ethereal-chess glaurung >/dev/null
fi
make --no-print-directory release >/dev/null
quelm=build/release/quelm
perft=build/release/quelm-perft

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

start="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
kiwipete="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
middlegame="r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10"
endgame="8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"

echo "perft (leaves per second; ratio Quelm / Ethereal)"
for spec in "start position|6|$start" "Kiwipete|5|$kiwipete"; do
  IFS='|' read -r name depth fen <<<"$spec"
  t0=$(now_ms); q=$("$perft" "$depth" "$fen" | tail -n 1); t1=$(now_ms)
  e=$(printf 'position fen %s\nperft %s\nquit\n' "$fen" "$depth" | $ethereal | tail -n 1); t2=$(now_ms)
  qr=$(( q * 1000 / (t1 - t0 > 0 ? t1 - t0 : 1) )); er=$(( e * 1000 / (t2 - t1 > 0 ? t2 - t1 : 1) ))
  echo "  $name depth $depth: Quelm $q in $((t1 - t0)) ms ($qr/s), Ethereal $e in $((t2 - t1)) ms ($er/s): $(ratio $qr $er)"
done

echo "search (nodes per second of go movetime $search_ms; ratio Quelm / Glaurung, one thread)"
for spec in "opening|$start" "middlegame|$middlegame" "endgame|$endgame"; do
  IFS='|' read -r name fen <<<"$spec"
  q=$( (printf 'position fen %s\ngo movetime %s\n' "$fen" "$search_ms"; sleep $(( search_ms / 1000 + 2 ))) |
        $quelm | awk '/^info depth/ { for (i = 1; i < NF; i++) if ($i == "nps") n = $(i + 1) } END { print n + 0 }')
  g=$( (printf 'uci\nsetoption name Threads value 1\nposition fen %s\ngo movetime %s\n' "$fen" "$search_ms";
        sleep $(( search_ms / 1000 + 2 )); echo quit) |
        $glaurung | awk '/ nps / { for (i = 1; i < NF; i++) if ($i == "nps") n = $(i + 1) } END { print n + 0 }')
  echo "  $name: Quelm $q, Glaurung $g: $(ratio $q $g)"
done

echo "start-up to uciok (median of 21)"
times=()
for i in $(seq 21); do
  t0=$(date +%s%N); printf 'uci\n' | $quelm >/dev/null; t1=$(date +%s%N)
  times+=($(( (t1 - t0) / 1000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 11p)
echo "  Quelm: $(awk -v u="$median" 'BEGIN { printf "%.1f", u / 1000 }') ms (process start to exit at end of input)"
