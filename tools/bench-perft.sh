#!/bin/sh
# Perft speed of the release build: leaves per second for the start position
# to depth 6 and for Kiwipete to depth 5.
set -e
cd "$(dirname "$0")/.."
make --no-print-directory release >/dev/null
perft=build/release/quelm-perft

run() {
  name=$1 depth=$2 fen=$3
  start=$(date +%s%N)
  leaves=$("$perft" "$depth" "$fen" | tail -n 1)
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  [ "$ms" -gt 0 ] || ms=1
  echo "$name depth $depth: $leaves leaves in $ms ms, $(( leaves * 1000 / ms )) nodes per second"
}

run "start position" 6 "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
run "Kiwipete" 5 "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
