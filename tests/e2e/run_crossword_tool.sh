#!/usr/bin/env bash
# Runs a script against the crossword authoring tool in a window, on a scratch
# folder holding the shipped generator (tools/content/crossword.py).
# usage: run_crossword_tool.sh PARKHAVEN SCRIPT
set -u
bin=$1; script=$2
here=$(cd "$(dirname "$0")" && pwd)
tool=$(mktemp -d)
trap 'rm -rf "$tool"' EXIT
cp "$here/../../tools/content/crossword.py" "$tool/"
"$here/run_script.sh" --windowed "$bin" "$script" --crossword-tool "$tool"
