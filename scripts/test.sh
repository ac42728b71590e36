#!/usr/bin/env bash
# Installs what is missing, builds everything into build/, runs every test;
# then builds and runs the test suites once more under AddressSanitizer + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
# Full sweeps (label slow) are run by hand: ctest -L slow.
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600 -LE slow)

# One picture test in a real window: Mesa's software GL under a virtual display.
xvfb-run -a ./build/tests/render_engine_tests --gtest_filter='WindowPixels.*:WindowResize.*:SdlInput.*' --gtest_brief=1

if [ "${PARKHAVEN_SKIP_SANITIZE:-0}" != "1" ]; then
  # Every suite once more under AddressSanitizer + UBSan (the app's own
  # tests start the sanitized game binary too).
  # tests/CMakeLists.txt writes the list of every GoogleTest suite it defines.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPARKHAVEN_SANITIZE=ON
  asan_targets=$(tr '\n' ' ' < build-asan/test_suites.txt)
  if [ -z "${asan_targets// /}" ]; then echo "no test suites listed in build-asan/test_suites.txt" >&2; exit 1; fi
  cmake --build build-asan -j "$jobs" --target $asan_targets parkhaven
  # Each suite runs in shards side by side, each shard one process running its
  # share of the cases in order (so a case that leaks state into the next shows
  # up here, not under CTest); a sanitized process takes up to 1 GB, so at most
  # 8 at once.
  shards=$(( jobs < 8 ? jobs : 8 ))
  for t in $asan_targets; do
    echo "== $t (ASan + UBSan, $shards shards)"
    pids=()
    for ((i = 0; i < shards; i++)); do
      SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
        LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
        ./build-asan/tests/$t --gtest_brief=1 > "build-asan/$t.shard$i.log" 2>&1 &
      pids+=($!)
    done
    failed=0
    for i in "${!pids[@]}"; do
      if ! wait "${pids[$i]}"; then failed=1; cat "build-asan/$t.shard$i.log"; fi
    done
    grep -h "PASSED" build-asan/$t.shard*.log | awk '{n += $4} END {print "  " n " tests passed"}'
    if [ "$failed" -ne 0 ]; then echo "$t failed under ASan + UBSan" >&2; exit 1; fi
  done
fi

if [ -x scripts/run-fuzz.sh ]; then bash scripts/run-fuzz.sh; fi
