#!/usr/bin/env bash
# Writes the README's pictures into doc/screenshots/ from a real window on a
# virtual display (Mesa's software GL), on a fresh temporary profile.
# usage: tools/screenshots/make.sh [build/parkhaven]
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build/parkhaven}
mkdir -p doc/screenshots
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --env PRODUCTION --script tools/screenshots/tour.phs
# One battlefield per stage theme: a battle of that theme played by the
# autopilot, pictured 16 s in.
script=$(mktemp --suffix .phs)
trap 'rm -f "$script"' EXIT
for entry in "meadow:campaign 12" "forest:campaign 25" "snow:campaign 45" "ruins:campaign 65" \
             "canyon:campaign 85" "harbor:campaign 95" "custom:custom"; do
    theme=${entry%%:*}
    sed "s|SHOT|doc/screenshots/battle_$theme.png|" tools/screenshots/battle.phs > "$script"
    # shellcheck disable=SC2086  # the battle's kind and number are two words
    xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --env PRODUCTION --play-battle ${entry#*:} --autopilot --seed 1 \
        --script "$script"
done
# The battle scene tool: both sides of every troop kind, effects and weather.
xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 "$(dirname "$bin")/parkhaven_battle_scene" \
    --units 60 --frames 600 --screenshot doc/screenshots/battle.png
