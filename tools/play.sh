#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs chapak with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target chapak
exec build/release/chapak "$@"
