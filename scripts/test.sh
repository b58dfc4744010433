#!/usr/bin/env bash
# Runs every test: a normal build, its workflow tests again in a real X server under memcheck,
# one build under AddressSanitizer and UndefinedBehaviorSanitizer, the lint step over both, then
# the fuzz targets, built with clang in a tree of their own, for a minute each. Every build
# treats a warning as an error. Each step is timed; a failed step fails the run, the later
# steps still run, and the run ends with the table of every step.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"
status=0
names=()
results=()

# step NAME COMMAND...: runs the command, records its time and outcome.
step() {
  local name="$1"
  shift
  local start outcome
  start=$(date +%s)
  echo "=== $name"
  if "$@"; then outcome=passed; else
    outcome=FAILED
    status=1
  fi
  names+=("$name")
  results+=("$(printf '%-8s %6d s' "$outcome" $(($(date +%s) - start)))")
}

summary() {
  local i
  echo
  echo "Steps on $jobs cores:"
  for i in "${!names[@]}"; do
    printf '  %-36s %s\n' "${names[$i]}" "${results[$i]}"
  done
  printf '  %-36s %15s\n' "whole run" "$(($(date +%s) - run_start)) s"
}

# ctest of a build tree; its output is kept for the count of the summary.
tests() {
  (cd "$1" && ctest --output-on-failure --no-tests=error --parallel "$jobs" 2>&1 | tee ctest.log)
}
asan_tests() {
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 tests build-asan
}
fuzz_build() {
  cmake -S . -B build-fuzz -G Ninja "${common[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$line_tables_O2" -DCMAKE_CXX_COMPILER=clang++ \
    -DTOLVAN_FUZZ=ON -DTOLVAN_BENCH=OFF >/dev/null &&
    cmake --build build-fuzz --parallel "$jobs" --target fuzz_bridge_file fuzz_load_case
}
# The tests of both builds in one line: "Tests: N passed, N failed".
test_count() {
  cat build/ctest.log build-asan/ctest.log 2>/dev/null | awk '
    / tests failed out of / { failed += $4; total += $NF }
    END { printf "Tests: %d passed, %d failed\n", total - failed, failed }'
}

# lld links the many test programs in a fraction of the default linker's time. Line tables
# (-g1) are all that the stack traces of memcheck, the sanitizers and the fuzzers read.
common=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DTOLVAN_WERROR=ON)
line_tables_O2="-O2 -g1 -DNDEBUG"
rm -f build/ctest.log build-asan/ctest.log

run_start=$(date +%s)
# Installs the packages first (set TOLVAN_SKIP_INSTALL=1 to skip on a prepared machine).
if [ "${TOLVAN_SKIP_INSTALL:-0}" != "1" ]; then
  step "packages" scripts/install-deps.sh
fi
step "normal build" scripts/build.sh build "${common[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$line_tables_O2"
step "normal build: tests" tests build
step "normal build: memcheck workflow" scripts/gui-memcheck.sh build
# Optimised but not inlined: the tests run several times faster than unoptimised, the checks are
# the same, and the unused-function scan of the lint step still sees every call.
step "sanitizer build" scripts/build.sh build-asan "${common[@]}" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -fno-inline -g1" -DTOLVAN_SANITIZE=ON -DTOLVAN_BENCH=OFF
step "sanitizer build: tests" asan_tests
step "lint" scripts/lint.sh build build-asan
step "fuzz build" fuzz_build
step "fuzz: a minute of each target" scripts/fuzz.sh build-fuzz "${TOLVAN_FUZZ_SECONDS:-60}"
summary
test_count
exit $status
