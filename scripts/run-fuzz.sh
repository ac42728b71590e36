#!/usr/bin/env bash
# Builds every libFuzzer target (tests/fuzz/*_fuzz.cpp) with clang, ASan and
# UBSan in build-fuzz/, replays each target's regression inputs, then fuzzes
# each from its committed seeds for FUZZ_SECONDS (default 20) or, when set,
# FUZZ_RUNS executions. Exits non-zero on any crash, leak, hang or sanitizer
# report; the input that caused it is left in build-fuzz/fuzz_artifacts/ (copy
# it to tests/fuzz/regressions/<target>/ with the fix).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"
runs="${FUZZ_RUNS:-}"
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARKHAVEN_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_all -j "${BUILD_JOBS:-$(nproc)}"

mapfile -t targets < <(grep -v '^$' "$build/fuzz_targets.txt")
if [ "${#targets[@]}" -eq 0 ]; then echo "run-fuzz: no fuzz targets" >&2; exit 1; fi
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/fuzz_artifacts"
status=0
for t in "${targets[@]}"; do
  regress="tests/fuzz/regressions/$t"
  if [ -d "$regress" ] && [ -n "$(ls -A "$regress")" ]; then
    echo "== $t: regression inputs"
    "$build/$t" -runs=1 "$regress"/* >"$build/$t.regress.log" 2>&1 || { cat "$build/$t.regress.log"; status=1; continue; }
  fi
  # Work on a copy so the committed seeds stay small.
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  if [ -d "tests/fuzz/corpus/$t" ]; then cp -n "tests/fuzz/corpus/$t"/* "$corpus"/ 2>/dev/null || true; fi
  limit=(-max_total_time="$seconds")
  if [ -n "$runs" ]; then limit=(-runs="$runs"); fi
  echo "== $t: fuzzing (${runs:+$runs runs}${runs:-$seconds s})"
  if "$build/$t" "${limit[@]}" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/fuzz_artifacts/$t-" "$corpus" >"$build/$t.log" 2>&1; then
    grep -E "^Done [0-9]+ runs|stat::number_of_executed_units" "$build/$t.log" | tail -1
  else
    tail -60 "$build/$t.log"
    echo "run-fuzz: $t failed (see $build/$t.log)" >&2
    status=1
  fi
done
exit $status
