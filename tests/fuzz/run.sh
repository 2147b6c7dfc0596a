#!/usr/bin/env bash
# Runs each fuzz target of build/fuzz for SECONDS (default 60) from its seed
# corpus in tests/fuzz/corpus/TARGET; the inputs it finds on the way are
# kept in build/fuzz/corpus/TARGET for the next run, a crashing input goes
# to build/fuzz/crashes/TARGET-*. Fails when a target fails.
#   tests/fuzz/run.sh [SECONDS] [TARGET...]    targets: fen command poll (default all)
# FUZZ_FLAGS adds libFuzzer flags, e.g. FUZZ_FLAGS=-fork=8 for eight processes.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fen command poll)

mkdir -p build/fuzz/crashes
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  log="build/fuzz/$t.log"
  echo "== ${t}_fuzz for $seconds s (log: $log)"
  # shellcheck disable=SC2086
  if ! "build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -dict="tests/fuzz/$t.dict" \
      -artifact_prefix="build/fuzz/crashes/$t-" ${FUZZ_FLAGS:-} \
      "build/fuzz/corpus/$t" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "${t}_fuzz failed; the input is in build/fuzz/crashes/" >&2
    exit 1
  fi
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
done
