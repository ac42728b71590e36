#!/usr/bin/env bash
# Writes the README's pictures into doc/screenshots/ from a real window on a
# virtual display (Mesa's software GL), on a fresh temporary profile.
# usage: tools/screenshots/make.sh [build/parkhaven]
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build/parkhaven}
mkdir -p doc/screenshots
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --env PRODUCTION --script tools/screenshots/tour.phs
