#!/usr/bin/env bash
# Runs the fuzz targets of a TOLVAN_FUZZ build side by side for a bounded time:
#   scripts/fuzz.sh [build-dir] [seconds]
# Seeds are the example bridges, the load-case files and every input kept in
# fuzz/regressions/<target>/. An input that fails a check is written to
# <build-dir>/fuzz-findings/: keep it in fuzz/regressions/<target>/ once it is mended, so that
# the tests of every build replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-fuzz}"
seconds="${2:-60}"

run() {
  local target="$1"
  shift
  mkdir -p "$dir/fuzz-corpus/$target" "$dir/fuzz-findings"
  "$dir/fuzz/fuzz_${target//-/_}" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$dir/fuzz-findings/$target-" \
    "$dir/fuzz-corpus/$target" "$@" "fuzz/regressions/$target" >"$dir/fuzz-$target.log" 2>&1
}

run bridge-file examples &
bridge=$!
run load-case loads tests/data/ldf &
loads=$!
status=0
wait "$bridge" || status=1
wait "$loads" || status=1
for target in bridge-file load-case; do
  echo "fuzz $target: $(grep -h 'stat::number_of_executed_units' "$dir/fuzz-$target.log" || true)" \
    "$(grep -h 'stat::average_exec_per_sec' "$dir/fuzz-$target.log" || true)"
done
if [ "$status" -ne 0 ]; then
  tail -n 40 "$dir"/fuzz-*.log
  echo "Findings in $dir/fuzz-findings/; keep each in fuzz/regressions/<target>/." >&2
fi
exit $status
