#!/usr/bin/env bash
# Installs the Debian packages the build, the tests (the window's under Xvfb, the fuzz targets
# with clang's libFuzzer, the report page's in headless Chromium) and the benchmarks need, and the
# npm packages of the chart libraries that `chapak report` inlines into its page (into
# tools/report/node_modules, which git ignores).
# Does nothing when they are all there already.
# --voices also installs what tools/make-voices.sh needs to make the voice and sound files again
# (espeak-ng, sox with its Ogg Vorbis format, jq); playing and testing need none of it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
voices=false
for arg in "$@"; do
  case $arg in
    --voices) voices=true ;;
    *) echo "usage: tools/install-deps.sh [--voices]" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core
  libcurl4-openssl-dev
  xvfb xauth x11-utils
  clang
  chromium
  time strace
)
if $voices; then packages+=(espeak-ng sox libsox-fmt-base jq); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Node.js and npm come with the machine; Debian's npm package is not the one to use.
if [ ! -f "$root/tools/report/node_modules/vega-embed/build/vega-embed.min.js" ]; then
  if ! command -v npm >/dev/null; then
    echo "install-deps: npm is missing: install Node.js 20 or later (it brings npm), then run this again" >&2
    exit 1
  fi
  echo "Installing the chart libraries of chapak report (npm: vega, vega-lite, vega-embed)"
  npm ci --prefix "$root/tools/report" --no-audit --no-fund --loglevel=error
fi
