#!/bin/bash
# Usage: tools/compare-traces.sh CHAPAK_BINARY OUT_DIR [BASELINE_DIR]
# Plays a fixed set of seeded simulations (single, online, the ads scenarios, remote values,
# rewarded choices, a data directory) into OUT_DIR, which must not exist yet. With BASELINE_DIR
# (an earlier OUT_DIR) it cmp's each trace against the one there and exits 1 if any differs: a
# change that should not change behaviour shows here.
set -u
if [ $# -lt 2 ]; then echo "usage: $0 CHAPAK_BINARY OUT_DIR [BASELINE_DIR]" >&2; exit 2; fi
bin=$1; out=$2; base=${3:-}
if [ -e "$out" ]; then echo "$out exists: give a new folder (a data directory in it would be reused)" >&2; exit 2; fi
assets="$(cd "$(dirname "$0")/.." && pwd)/assets"
scenarios="$assets/scenarios"
mkdir -p "$out"

run() {
  local name=$1; shift
  "$bin" sim --quiet --trace "$out/$name.jsonl" "$@" >"$out/$name.out" 2>&1
  echo "rc=$?" >>"$out/$name.out"
}
run single    --seed 7  --matches 30 --mode single --check-invariants &
run online    --seed 11 --matches 30 --mode online --check-invariants &
run ads       --seed 3  --matches 40 --services "$scenarios/ads.json" --check-invariants &
run remote    --seed 5  --matches 30 --remote-config "$scenarios/ads_short_pacing_remote.json" &
run switches  --seed 9  --matches 30 --remote-config "$scenarios/all_switches_remote.json" --services "$scenarios/e2e_ads.json" &
run admob     --seed 13 --matches 25 --remote-config "$scenarios/ads_admob_remote.json" --mode online &
run testmode  --seed 17 --matches 25 --remote-config "$scenarios/test_mode_remote.json" &
run datadir   --seed 21 --matches 20 --data-dir "$out/dd" &
run rewarded  --seed 23 --matches 40 --bot mistakes:0.3+hint:0.5+revive:0.5+unlock:1+linger:3 \
  --services "$scenarios/e2e_ads.json" --remote-config "$scenarios/e2e_ads_remote.json" &
run random    --seed 29 --matches 30 --bot random --mode online &
wait
# The data directory's path shows in the store's messages.
sed -i "s#$out/dd#DATADIR#g" "$out/datadir.jsonl"

[ -z "$base" ] && exit 0
rc=0
for f in "$base"/*.jsonl; do
  n=$(basename "$f")
  if cmp -s "$f" "$out/$n"; then echo "same   $n ($(wc -l <"$f") lines)"
  else echo "DIFFER $n"; cmp "$f" "$out/$n" | head -2; rc=1; fi
done
exit $rc
