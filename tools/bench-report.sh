#!/usr/bin/env bash
# `chapak report`'s benchmark, as ratios on one machine:
#   sessions per second on JOBS jobs / on one job   (scaling; at best JOBS)
#   the report's own time (read the traces, make the charts, write the page)
#     / the time of the one-job run (the sessions' simulation, and the report once)
#   the readlink calls a session makes (with strace installed: at most a few)
# and, as the anchor, the same sessions (`chapak sim` with the report's options) run by xargs -P
# without the report: its scaling is what the machine and the sessions allow, so the report's own
# cost is the gap between the two (shown also as the report's time on JOBS jobs over the anchor's).
# Usage: tools/bench-report.sh [BUILD_DIR]   (default build/release; an optimised build is what counts)
# SESSIONS, MATCHES and JOBS change the run (defaults: 10 sessions a job, at least 30; 10 matches;
# every core). The default number of sessions is a multiple of JOBS, so every job plays as many
# sessions and the figure is not capped by the last, partly filled wave of sessions (30 sessions on
# 12 jobs run as waves of 12, 12 and 6: at most x10, however fast the report). Each time is the best
# of RUNS runs (default 3), so a busy moment of the machine counts less; the slowest run is shown
# beside it, and the scaling of the two medians beside the scaling of the bests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
JOBS=${JOBS:-$(nproc)}
SESSIONS=${SESSIONS:-$(( JOBS * 10 > 30 ? JOBS * 10 : 30 ))}
MATCHES=${MATCHES:-10}
RUNS=${RUNS:-3}
chapak="$BUILD/chapak"
[[ -x $chapak ]] || { echo "bench-report: $chapak is missing; build it first" >&2; exit 2; }

# The anchor's sessions run where the report puts its sessions' scratch folders: in the
# shared-memory file system when TMPDIR is not set and it is there, else in the temporary folder.
if [[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]]; then work=$(mktemp -d -p /dev/shm); else work=$(mktemp -d); fi
trap 'rm -rf "$work"' EXIT
run=("$chapak" report --sessions "$SESSIONS" --matches "$MATCHES" --services assets/scenarios/ads.json
     --bot mistakes:0.2+hint:0.3+revive:0.5 -o "$work/report.html")

# The wall times, in seconds, of RUNS runs of the command, sorted, on one line.
times() {
  for _ in $(seq "$RUNS"); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { print e - s }'
  done | sort -g | tr '\n' ' '
}

echo "$SESSIONS sessions of $MATCHES matches, ads scenario, bot mistakes:0.2+hint:0.3+revive:0.5 ($BUILD)"
one=$(times "${run[@]}" --jobs 1)
all=$(times "${run[@]}" --jobs "$JOBS")
"${run[@]}" --jobs "$JOBS" --keep-traces "$work/kept" >/dev/null
traces=("$work"/kept/variant-1/seed-*/trace.jsonl)
own=$(times "$chapak" report --trace "${traces[@]}" -o "$work/again.html")
lines=$(cat "${traces[@]}" | wc -l)

# The anchor: the kept run's sessions again, each on a new data folder, by xargs alone.
config="$work/kept/variant-1/remote-config.json"
# Each run has folders of its own, made by one mkdir; they are removed with the rest at the end.
anchor() {
  local dir
  dir=$(mktemp -d "$work/anchor-XXXXXX")
  mkdir $(seq -f "$dir/%g" "$SESSIONS")
  for seed in $(seq "$SESSIONS"); do
    printf '%s\0' sim --seed "$seed" --matches "$MATCHES" --bot mistakes:0.2+hint:0.3+revive:0.5 --mode single \
      --data-dir "$dir/$seed/data" --trace "$dir/$seed/trace.jsonl" --remote-config "$config" \
      --services assets/scenarios/ads.json
  done | xargs -0 -n 17 -P "$1" "$chapak" >/dev/null 2>&1
}
anchorOne=$(times anchor 1)
anchorAll=$(times anchor "$JOBS")

# The path look-ups: readlink calls of the whole run, per session (strace, when installed).
if command -v strace >/dev/null; then
  strace -f -c -e trace=readlink -o "$work/strace" "${run[@]}" --jobs "$JOBS" >/dev/null 2>&1
  awk -v n="$SESSIONS" '$NF == "readlink" { c = $4 } END { printf "%-14s %7d readlink calls, %.1f a session\n", "path look-ups:", c, c / n }' "$work/strace"
fi

awk -v n="$SESSIONS" -v one="$one" -v all="$all" -v jobs="$JOBS" -v own="$own" -v lines="$lines" \
    -v aone="$anchorOne" -v aall="$anchorAll" '
function best(list,   t) { split(list, t, " "); return t[1] }
function worst(list,   t, k) { k = split(list, t, " "); return t[k] }
function median(list,   t, k) { k = split(list, t, " "); return k % 2 ? t[(k + 1) / 2] : (t[k / 2] + t[k / 2 + 1]) / 2 }
BEGIN {
  printf "%-14s %7.3f s (slowest %.3f)   %7.1f sessions/s\n", "1 job:", best(one), worst(one), n / best(one)
  printf "%-14s %7.3f s (slowest %.3f)   %7.1f sessions/s   scaling x%.2f (medians x%.2f)\n", jobs " jobs:",
         best(all), worst(all), n / best(all), best(one) / best(all), median(one) / median(all)
  printf "%-14s %7.3f s (slowest %.3f)   (%d trace lines)   %.1f%% of the one-job run\n", "report alone:",
         best(own), worst(own), lines, 100 * best(own) / best(one)
  printf "%-14s %7.3f s on 1 job, %.3f s on %d   scaling x%.2f (medians x%.2f): the report reaches %.0f%% of it\n",
         "anchor, xargs:", best(aone), best(aall), jobs, best(aone) / best(aall), median(aone) / median(aall),
         100 * (best(one) / best(all)) / (best(aone) / best(aall))
  printf "%-14s on %d jobs the report'\''s time is %+.1f%% over the sessions alone (medians %+.1f%%)\n",
         "over anchor:", jobs, 100 * (best(all) / best(aall) - 1), 100 * (median(all) / median(aall) - 1)
}'
