#!/usr/bin/env bash
# Checks what the compiler does not: every tracked C++ file formatted as .clang-format says,
# the checks of .clang-tidy over the program's sources in a build's compile database, and no
# function that nothing calls or uses. scripts/lint.sh [build-dir] [unoptimised-build-dir]
# The unused-function check reads the object files of a build without inlining (the ASan build),
# so that every call shows, with those of the first build; without one it is left out.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
unoptimised="${2:-}"
jobs="${TOLVAN_LINT_JOBS:-$(nproc)}"
status=0

start=$(date +%s)
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -n 40 -P "$jobs" clang-format --dry-run --Werror; then
  echo "lint: clang-format: run clang-format -i on the files named above" >&2
  status=1
fi
echo "lint: clang-format in $(($(date +%s) - start)) s"

start=$(date +%s)
# The program's sources and headers; the tests' heavy headers would double the step's time.
program="^$PWD/(app|assessment|bench|commands|document|fuzz|gui|input|model|platform|report|view)/"
# clang would take GCC's precompiled headers for its own: the database without them.
mkdir -p "$build/lint"
sed -E 's/ -Winvalid-pch -include [^ ]*cmake_pch\.hxx//g' "$build/compile_commands.json" \
  >"$build/lint/compile_commands.json"
if ! run-clang-tidy -quiet -p "$build/lint" -j "$jobs" -header-filter="$program" "$program" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' >"$build/clang-tidy.log"; then
  grep -E -A3 '(warning|error):' "$build/clang-tidy.log" >&2 || tail -n 40 "$build/clang-tidy.log" >&2
  echo "lint: clang-tidy found the above (whole log in $build/clang-tidy.log)" >&2
  status=1
fi
echo "lint: clang-tidy in $(($(date +%s) - start)) s"

start=$(date +%s)
scripts/unused-names.py || status=1
echo "lint: unused names in $(($(date +%s) - start)) s"

if [ -n "$unoptimised" ]; then
  start=$(date +%s)
  scripts/unused-functions.py "$unoptimised" "$build" || status=1
  echo "lint: unused functions in $(($(date +%s) - start)) s"
fi
exit $status
