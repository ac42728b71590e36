#!/usr/bin/env bash
# Runs one end-to-end script against the real game on a fresh profile.
# usage: run_script.sh [--windowed] PARKHAVEN SCRIPT [extra options...]
#   --windowed  run in a real window on a virtual display (xvfb-run), for
#               scripts that compare screenshots; otherwise headless.
# PARKHAVEN_UPDATE_SHOTS=1 rewrites the reference pictures of
# `expect screenshot` from this run instead of comparing.
set -u
windowed=0
if [ "${1:-}" = "--windowed" ]; then windowed=1; shift; fi
bin=$1; script=$2; shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# PARKHAVEN_BEFORE: options of runs of the game on the same profile first,
# separated by "|" (a script that checks what battles left behind).
if [ -n "${PARKHAVEN_BEFORE:-}" ]; then
  IFS='|' read -r -a runs <<<"$PARKHAVEN_BEFORE"
  for run in "${runs[@]}"; do
    # shellcheck disable=SC2086
    "$bin" --headless --data-dir "$dir" --env PRODUCTION $run || exit 1
  done
fi
if [ "$windowed" = 1 ]; then
  # A real window: the dummy video driver that headless tests use must go.
  unset SDL_VIDEODRIVER
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$dir" --env PRODUCTION --script "$script" "$@"
else
  "$bin" --headless --data-dir "$dir" --env PRODUCTION --script "$script" "$@"
fi
