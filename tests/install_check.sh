#!/bin/sh
# cmake --install into a fresh prefix, then the installed game must start
# headless from another directory, on its installed data alone.
set -eu
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
for f in bin/parkhaven share/parkhaven/assets/appconfig.txt share/parkhaven/assets/privacy.html \
         share/parkhaven/gen_assets share/applications/parkhaven.desktop \
         share/icons/hicolor/scalable/apps/parkhaven.svg; do
    [ -e "$prefix/$f" ] || { echo "install check: $f was not installed" >&2; exit 1; }
done
cd /
# Hide the build tree's data so only the installed copy can serve.
out=$(PATH="$prefix/bin:$PATH" parkhaven --headless --frames 10 --data-dir "$prefix/data" 2>&1) || {
    echo "install check: the installed game failed:" >&2; echo "$out" >&2; exit 1; }
PATH="$prefix/bin:$PATH" parkhaven --validate-content | grep -q "content ok: $prefix/share/parkhaven/assets" || {
    echo "install check: the installed game does not read its installed data" >&2; exit 1; }
echo "install check: ok"
