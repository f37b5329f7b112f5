#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time: run-fuzz.sh BINARY TARGET SECONDS WORKDIR.
# The corpus starts from the inputs kept in tests/fuzz/TARGET (the inputs that once crashed the
# reader) and seeds made from the shipped files in assets/; new inputs go to WORKDIR only.
# Fails when the target finds a crash, leak or undefined behaviour (its input is saved in
# WORKDIR/artifacts; keep it in tests/fuzz/TARGET once fixed).
set -euo pipefail
binary=$1 target=$2 seconds=$3 work=$4
root="$(cd "$(dirname "$0")/.." && pwd)"
kept="$root/tests/fuzz/$target"
rm -rf "$work"
mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"

case "$target" in
  content)
    # The first byte picks the file the rest replaces, in the order the fuzzer lists them.
    i=0
    for f in environments.json characters.json names.json sounds.json voices/manifest.json levels.json; do
      { printf "\\$(printf '%03o' "$i")"; cat "$root/assets/$f"; } > "$work/seeds/$i"
      i=$((i + 1))
    done ;;
  scenario) cp "$root"/assets/scenarios/*.json "$work/seeds/" ;;
  remote_config)
    for f in "$root"/assets/scenarios/*remote*.json "$root"/assets/*.json; do
      [ -f "$f" ] && cp "$f" "$work/seeds/"
    done ;;
esac

dict=()
[ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:abort_on_error=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}:halt_on_error=1"
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=300000 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "${dict[@]}" "$work/corpus" "$kept" "$work/seeds" 2>"$work/log.txt" || {
  tail -n 60 "$work/log.txt"
  exit 1
}
grep -E "stat::number_of_executed_units|stat::peak_rss_mb|INITED|DONE" "$work/log.txt" || true
echo "fuzz_$target: no crash in $seconds s"
