#!/usr/bin/env bash
# Runs one end-to-end script against the real game on a fresh profile.
# usage: run_script.sh PARKHAVEN SCRIPT [extra options...]
set -u
bin=$1; script=$2; shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --data-dir "$dir" --env PRODUCTION --script "$script" "$@"
