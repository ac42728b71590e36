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
echo
echo "No display found: the autopilot plays the first three levels headless,"
echo "on a fresh profile, through the same controls a player uses."
echo
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for level in 1 2 3; do
  # --quiet: the game's own report lines only; the full log is in $tmp.
  if ! ./build/parkhaven --headless --quiet --data-dir "$tmp" --play-level "$level" --autopilot; then
    status=1
    echo "  (the log of this run: $tmp/parkhaven.log)"
    tail -n 5 "$tmp/parkhaven.log" | sed 's/^/    /'
  fi
  echo
done
if [ "$status" -eq 0 ]; then
  echo "All three levels parked. Run on a machine with a display to play in a window."
fi
exit "$status"
