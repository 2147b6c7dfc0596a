#!/bin/bash
# Speed of the release build beside two public engines: perft against
# Ethereal (which also makes every leaf), search nodes per second against
# Glaurung on one thread, and the time from start to "uciok". The machines
# are shared and their speed drifts, so each figure is run in alternating
# pairs and the median of the pairs' ratios is printed.
#   tools/bench-peers.sh [ROUNDS [SEARCH_MS [QUELM_BUILD_DIR]]]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
search_ms=${2:-3000}
dir=${3:-build/release}
ethereal=/usr/games/ethereal-chess
glaurung=/usr/games/glaurung
if [ ! -x $ethereal ] || [ ! -x $glaurung ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q ethereal-chess glaurung >/dev/null
fi
[ "$dir" != build/release ] || make --no-print-directory release >/dev/null
quelm=$dir/quelm
perft=$dir/quelm-perft

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", (b > 0 ? a / b : 0) }'; }

start="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
kiwipete="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
middlegame="r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10"
endgame="8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"

# Leaves per second of one perft run.
quelm_perft() {
  local t0 t1 n
  t0=$(now_ms); n=$("$perft" "$2" "$1" | tail -n 1); t1=$(now_ms)
  echo $(( n * 1000 / (t1 - t0 > 0 ? t1 - t0 : 1) ))
}
ethereal_perft() {
  local t0 t1 n
  t0=$(now_ms); n=$(printf 'position fen %s\nperft %s\nquit\n' "$1" "$2" | $ethereal | tail -n 1); t1=$(now_ms)
  echo $(( n * 1000 / (t1 - t0 > 0 ? t1 - t0 : 1) ))
}
# Nodes per second of the last report of one timed search.
quelm_nps() {
  (printf 'position fen %s\ngo movetime %s\n' "$1" "$search_ms"; sleep $(( search_ms / 1000 + 2 ))) |
    $quelm | awk '/^info depth/ { for (i = 1; i < NF; i++) if ($i == "nps") n = $(i + 1) } END { print n + 0 }'
}
glaurung_nps() {
  (printf 'uci\nsetoption name Threads value 1\nposition fen %s\ngo movetime %s\n' "$1" "$search_ms"
   sleep $(( search_ms / 1000 + 2 )); echo quit) |
    $glaurung | awk '/ nps / { for (i = 1; i < NF; i++) if ($i == "nps") n = $(i + 1) } END { print n + 0 }'
}

# Runs "$1 args" and "$2 args" in turn, prints the medians and the median ratio.
paired() {
  local a=$1 b=$2 label=$3; shift 3
  local as=() bs=() rs=()
  for _ in $(seq "$rounds"); do
    local x y
    x=$($a "$@"); y=$($b "$@")
    as+=("$x"); bs+=("$y"); rs+=("$(ratio "$x" "$y")")
  done
  echo "  $label: Quelm $(printf '%s\n' "${as[@]}" | median), peer $(printf '%s\n' "${bs[@]}" | median), ratio $(printf '%s\n' "${rs[@]}" | median) (pairs: ${rs[*]})"
}

echo "perft, leaves per second, Quelm / Ethereal, $rounds pairs"
paired quelm_perft ethereal_perft "start position depth 6" "$start" 6
paired quelm_perft ethereal_perft "Kiwipete depth 5" "$kiwipete" 5
echo "search, nodes per second of go movetime $search_ms, Quelm / Glaurung (one thread), $rounds pairs"
paired quelm_nps glaurung_nps "opening" "$start"
paired quelm_nps glaurung_nps "middlegame" "$middlegame"
paired quelm_nps glaurung_nps "endgame" "$endgame"

echo "start-up: process start to exit after answering uci, median of 21"
times=()
for _ in $(seq 21); do
  t0=$(date +%s%N); printf 'uci\n' | $quelm >/dev/null; t1=$(date +%s%N)
  times+=("$(( (t1 - t0) / 1000 ))")
done
echo "  Quelm: $(printf '%s\n' "${times[@]}" | median | awk '{ printf "%.1f", $1 / 1000 }') ms"
