#!/usr/bin/env bash
# `chapak report`'s benchmark, as ratios on one machine:
#   sessions per second on every core / on one core   (scaling; at best the number of cores)
#   the report's own time (read the traces, make the charts, write the page)
#     / the time of the one-core run (the sessions' simulation, and the report once)
#   the readlink calls a session makes (with strace installed: at most a few)
# Usage: tools/bench-report.sh [BUILD_DIR]   (default build/release; an optimised build is what counts)
# SESSIONS, MATCHES and JOBS change the run (defaults 30, 10 and every core). Each figure is the
# best of RUNS runs (default 3), so a busy moment of the machine counts less.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
SESSIONS=${SESSIONS:-30}
MATCHES=${MATCHES:-10}
JOBS=${JOBS:-$(nproc)}
RUNS=${RUNS:-3}
chapak="$BUILD/chapak"
[[ -x $chapak ]] || { echo "bench-report: $chapak is missing; build it first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run=("$chapak" report --sessions "$SESSIONS" --matches "$MATCHES" --services assets/scenarios/ads.json
     --bot mistakes:0.2+hint:0.3+revive:0.5 -o "$work/report.html")

# The best wall time, in seconds, of RUNS runs of the command.
best() {
  local best_time=""
  for _ in $(seq "$RUNS"); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    best_time=$(awk -v a="$best_time" -v s="$start" -v e="$end" 'BEGIN { t = e - s; print (a == "" || t < a) ? t : a }')
  done
  echo "$best_time"
}

echo "$SESSIONS sessions of $MATCHES matches, ads scenario, bot mistakes:0.2+hint:0.3+revive:0.5 ($BUILD)"
one=$(best "${run[@]}" --jobs 1)
all=$(best "${run[@]}" --jobs "$JOBS")
"${run[@]}" --jobs "$JOBS" --keep-traces "$work/kept" >/dev/null
traces=("$work"/kept/variant-1/seed-*/trace.jsonl)
own=$(best "$chapak" report --trace "${traces[@]}" -o "$work/again.html")
lines=$(cat "${traces[@]}" | wc -l)

# The path look-ups: readlink calls of the whole run, per session (strace, when installed).
if command -v strace >/dev/null; then
  strace -f -c -e trace=readlink -o "$work/strace" "${run[@]}" --jobs "$JOBS" >/dev/null 2>&1
  awk -v n="$SESSIONS" '$NF == "readlink" { c = $4 } END { printf "%-14s %7d readlink calls, %.1f a session\n", "path look-ups:", c, c / n }' "$work/strace"
fi

awk -v n="$SESSIONS" -v one="$one" -v all="$all" -v jobs="$JOBS" -v own="$own" -v lines="$lines" 'BEGIN {
  printf "%-14s %7.2f s   %7.1f sessions/s\n", "1 job:", one, n / one
  printf "%-14s %7.2f s   %7.1f sessions/s   scaling x%.1f\n", jobs " jobs:", all, n / all, one / all
  printf "%-14s %7.2f s   (%d trace lines)   %.1f%% of the one-core run\n", "report alone:", own, lines, 100 * own / one
}'
