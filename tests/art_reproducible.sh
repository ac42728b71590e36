#!/bin/sh
# Two runs of the art generator into fresh folders write the same bytes.
#   art_reproducible.sh <parkhaven_art>
set -eu
art=$1
a=$(mktemp -d)
b=$(mktemp -d)
trap 'rm -rf "$a" "$b"' EXIT
"$art" "$a" 2>/dev/null
"$art" "$b" 2>/dev/null
diff -r "$a" "$b"
echo "art generator: $(find "$a" -type f | wc -l) files, the same bytes twice"
