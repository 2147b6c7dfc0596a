#!/bin/sh
# Deeper perft counts than the test suite runs, on the release build, against
# the published numbers. Takes some minutes; run by hand:
#   tools/perft-suite.sh          all positions to the depths below
#   tools/perft-suite.sh quick    one ply less everywhere
set -e
cd "$(dirname "$0")/.."
make --no-print-directory release >/dev/null
perft=build/release/quelm-perft
less=0
[ "$1" = quick ] && less=1
failed=0

check() {
  depth=$(( $1 - less )) expected=$2 fen=$4
  [ "$less" = 1 ] && expected=$3
  leaves=$("$perft" "$depth" "$fen" | tail -n 1)
  if [ "$leaves" = "$expected" ]; then
    echo "ok   depth $depth $leaves  $fen"
  else
    echo "FAIL depth $depth $leaves, expected $expected  $fen"
    failed=1
  fi
}

#     depth  leaves      leaves one ply less  FEN
check 6 119060324 4865609 "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
check 5 193690690 4085603 "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
check 7 178633661 11030083 "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"
check 6 706045033 15833292 "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"
check 6 706045033 15833292 "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1"
check 5 89941194 2103487 "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"
check 5 164075551 3894594 "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10"
exit $failed
