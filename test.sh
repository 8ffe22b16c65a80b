#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and game
# tests, the end-to-end tests of the real binary under Xvfb, a bounded fuzzing run of
# each reader, and a short soak and the real binary under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVENOR_WERROR=ON >/dev/null
cmake --build build/test -j"$jobs"
(cd build/test && ctest --output-on-failure -j"$jobs" -LE e2e)
(cd build/test && ctest --output-on-failure -L e2e)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, with a
# longer soak of the game.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVENOR_SANITIZE=ON \
      -DTALVENOR_WERROR=ON -DTALVENOR_BENCH=OFF -DTALVENOR_TOOLS=OFF >/dev/null
cmake --build build/asan -j"$jobs"
(cd build/asan && LSAN_OPTIONS=suppressions=$PWD/../../tests/lsan.supp \
  TALVENOR_SOAK_FRAMES=200000 ctest --output-on-failure -j"$jobs" -LE e2e)
# The real binary of that build under Xvfb: launcher, a short game, its ways out, and
# no sanitizer report (the test sets its own suppressions).
(cd build/asan && ctest --output-on-failure -L sanitized)

# Fuzzing: each reader for a bounded time, no crash and no sanitizer report.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTALVENOR_FUZZ=ON -DTALVENOR_WERROR=ON -DTALVENOR_TESTS=OFF -DTALVENOR_BENCH=OFF \
      -DTALVENOR_TOOLS=OFF >/dev/null
cmake --build build/fuzz -j"$jobs"
for fuzzer in build/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=fuzz/corpus/${name#fuzz_}
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "Fuzzing $name for 30 s"
  "$fuzzer" -max_total_time=30 -print_final_stats=0 "$work" >"$work.log" 2>&1 ||
    { tail -40 "$work.log"; exit 1; }
  rm -rf "$work" "$work.log"
done
echo "All tests passed"
