#!/usr/bin/env bash
# `chapak sim --matches 1` as a whole process (start, content loading, one match, exit) against a
# trivial C++ program (one line to standard output), run alternately so that both see the same
# machine. Prints the median and the spread (lowest and highest) of each and their ratio, and,
# with strace installed, the readlink calls of one launch.
# Usage: tools/bench-sim-launch.sh [BUILD_DIR]   (default build/release). RUNS (default 40); CPU
# pins both to that core (taskset), which a busy machine needs for figures that hold.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
RUNS=${RUNS:-40}
chapak="$BUILD/chapak"
[[ -x $chapak ]] || { echo "bench-sim-launch: $chapak is missing; build it first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#include <iostream>\nint main() { std::cout << "hello\\n"; }\n' >"$work/trivial.cpp"
c++ -O2 -o "$work/trivial" "$work/trivial.cpp"
pin=()
[[ -n ${CPU:-} ]] && pin=(taskset -c "$CPU")
trivial=("${pin[@]}" "$work/trivial")
sim=("${pin[@]}" "$chapak" sim --quiet --seed 1 --matches 1)

# Wall microseconds of one run of the command (bash's clock: no process of its own to time).
micros() {
  local start=${EPOCHREALTIME/./}
  "$@" >/dev/null 2>&1
  echo $((${EPOCHREALTIME/./} - start))
}
for _ in $(seq "$RUNS"); do
  micros "${trivial[@]}" >>"$work/trivial.us"
  micros "${sim[@]}" >>"$work/sim.us"
done

# median low high, in milliseconds, of a file of microseconds
summary() { sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%.2f %.2f %.2f\n", v[int((NR + 1) / 2)] / 1000, v[1] / 1000, v[NR] / 1000 }'; }
read -r tm tl th < <(summary "$work/trivial.us")
read -r sm sl sh < <(summary "$work/sim.us")
echo "$RUNS runs each, alternating ($BUILD${CPU:+, on core $CPU})"
printf '%-22s median %7.2f ms   (%.2f .. %.2f)\n' "trivial C++ program:" "$tm" "$tl" "$th"
printf '%-22s median %7.2f ms   (%.2f .. %.2f)   x%.2f the trivial program\n' "sim --matches 1:" "$sm" "$sl" "$sh" \
  "$(awk -v a="$sm" -v b="$tm" 'BEGIN { print a / b }')"
if command -v strace >/dev/null; then
  calls=$(strace -f -c -e trace=readlink -o "$work/strace" "${sim[@]}" >/dev/null 2>&1; awk '$NF == "readlink" { print $4 }' "$work/strace")
  echo "readlink calls of one launch: ${calls:-0}"
fi
