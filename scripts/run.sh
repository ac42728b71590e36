#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: a window where there
# is a display, a headless autoplay of the first levels otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target parkhaven
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/parkhaven "$@"
fi
echo "No display found: playing the first levels headless."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for level in 1 2 3; do
  ./build/parkhaven --headless --data-dir "$tmp" --play-level "$level" --autopilot
done
