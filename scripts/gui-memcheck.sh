#!/usr/bin/env bash
# Runs the workflow tests of a build in a real X server (Xvfb with a window manager, the xcb
# platform) under valgrind's memcheck: scripts/gui-memcheck.sh [build-dir]
# Any invalid read or write, use of freed memory or use of an uninitialised value fails the
# run; tests/valgrind/memcheck.supp holds only the noise of X and of Qt's child processes.
# Each test has an X server and a window manager of its own, so the tests run side by side.
# The logs go to <build-dir>/memcheck/.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
logs="$dir/memcheck"
tests=(WorkflowTest WorkflowDialogsTest)

# In the X server of one test: the window manager, then the test under memcheck.
if [ -n "${TOLVAN_IN_XVFB:-}" ]; then
  test="$2"
  # A window manager activates the windows and the dialogs as on a desktop.
  ready="$logs/$test.window-manager-ready"
  rm -f "$ready"
  openbox --startup "touch $ready" >"$logs/$test.openbox.log" 2>&1 &
  wm=$!
  trap 'kill "$wm" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    [ -e "$ready" ] && break
    sleep 0.1
  done
  export QT_QPA_PLATFORM=xcb
  # Qt's regular expressions compile to machine code that memcheck cannot follow.
  export QT_ENABLE_REGEXP_JIT=0
  exec valgrind --tool=memcheck --error-exitcode=99 --num-callers=40 \
    --suppressions=tests/valgrind/memcheck.supp --log-file="$logs/$test.valgrind.log" \
    "$dir/tests/gui_$test" >"$logs/$test.log" 2>&1
fi

mkdir -p "$logs"
pids=()
for i in "${!tests[@]}"; do
  # Apart start numbers, so that the two searches for a free display do not meet.
  TOLVAN_IN_XVFB=1 xvfb-run -a -n $((90 + 5 * i)) -s "-screen 0 1600x1000x24 -nolisten tcp" \
    "$0" "$dir" "${tests[$i]}" &
  pids+=($!)
done
start=$(date +%s)
status=0
for i in "${!tests[@]}"; do
  test="${tests[$i]}"
  if wait "${pids[$i]}"; then
    echo "memcheck $test: passed after $(($(date +%s) - start)) s"
  else
    status=1
    echo "memcheck $test: FAILED after $(($(date +%s) - start)) s" >&2
    grep -E '^(FAIL|Totals)' "$logs/$test.log" >&2 || tail -n 20 "$logs/$test.log" >&2
    grep -E 'ERROR SUMMARY|^==[0-9]+== [A-Z]' "$logs/$test.valgrind.log" | sort | uniq -c >&2
  fi
done
exit $status
