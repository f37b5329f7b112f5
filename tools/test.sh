#!/usr/bin/env bash
# Installs what is missing, builds the dev preset (Debug, AddressSanitizer + UBSan, warnings as
# errors) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
# The sanitized debug build and its test files take about 3.5 GB; say so before a full disk
# turns into compiler errors halfway through.
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ "${free_kb:-0}" -lt 4000000 ]; then
  echo "warning: $((free_kb / 1024)) MB free on $(df -P . | awk 'NR == 2 { print $6 }');" \
    "the build and the tests need about 3.5 GB" >&2
fi
cmake --preset dev >/dev/null
cmake --build --preset dev
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --preset dev -j "$(nproc)" "$@"
