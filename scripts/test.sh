#!/usr/bin/env bash
# Runs every test: a normal build, its workflow tests again in a real X server under memcheck,
# one build under AddressSanitizer and UndefinedBehaviorSanitizer, the lint step over both, then
# the fuzz targets, built with clang in a tree of their own, for a minute each. Every build
# treats a warning as an error.
set -euo pipefail
cd "$(dirname "$0")/.."
# Installs the packages first (set TOLVAN_SKIP_INSTALL=1 to skip on a prepared machine).
if [ "${TOLVAN_SKIP_INSTALL:-0}" != "1" ]; then
  scripts/install-deps.sh
fi
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"
status=0

scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVAN_WERROR=ON
(cd build && ctest --output-on-failure --parallel "$jobs") || status=1
scripts/gui-memcheck.sh build || status=1

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTOLVAN_SANITIZE=ON -DTOLVAN_BENCH=OFF \
  -DTOLVAN_WERROR=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --parallel "$jobs") || status=1

scripts/lint.sh build build-asan || status=1

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTOLVAN_FUZZ=ON -DTOLVAN_BENCH=OFF -DTOLVAN_WERROR=ON >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target fuzz_bridge_file fuzz_load_case
scripts/fuzz.sh build-fuzz "${TOLVAN_FUZZ_SECONDS:-60}" || status=1

exit $status
