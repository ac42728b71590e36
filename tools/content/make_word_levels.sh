#!/usr/bin/env bash
# Lays out the word levels with the crossword authoring tool and keeps the
# result in tools/content/word_levels.txt (committed; generate_content.py
# builds missionconfig.csv from it, so its --check needs no binary).
#   tools/content/make_word_levels.sh build/parkhaven
# Runs Automate headless over list.txt (written from the level plan) with
# crossword.py as the generator in a scratch folder, then Join; fails when
# any list found no valid grid (list_not_completed.txt not empty).
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 PARKHAVEN" >&2
  exit 2
fi
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 "$here/generate_content.py" --list-only
cp "$here/list.txt" "$here/crossword.py" "$dir/"
"$bin" --headless --quiet --data-dir "$dir/profile" --crossword-tool "$dir" --tool-action Automate
if [ -s "$dir/list_not_completed.txt" ]; then
  echo "make_word_levels: no valid grid for:" >&2
  cat "$dir/list_not_completed.txt" >&2
  exit 1
fi
mv "$dir/list_out.txt" "$dir/list_out_try_1.txt"
: > "$dir/list_out_try_2.txt"
"$bin" --headless --quiet --data-dir "$dir/profile" --crossword-tool "$dir" --tool-action Join
cp "$dir/joined.txt" "$here/word_levels.txt"
echo "make_word_levels: $(wc -l < "$here/word_levels.txt") levels in tools/content/word_levels.txt"
