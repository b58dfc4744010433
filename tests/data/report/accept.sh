#!/usr/bin/env bash
# Accepts the report outputs that the last failing run wrote, as the new golden files.
#   tests/data/report/accept.sh [build-dir]     (default: build)
# Read the differences first (diff tests/data/report/X.txt <build-dir>/report-actual/X.txt).
# Golden files hold the report as the text view copies it; a bold cell starts with '^'.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
build="${1:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
shopt -s nullglob
outputs=("$build"/report-actual/*.txt)
if [ ${#outputs[@]} -eq 0 ]; then
    echo "no report outputs in $build/report-actual" >&2
    exit 1
fi
for f in "${outputs[@]}"; do
    cp "$f" "$here/$(basename "$f")"
    echo "accepted $(basename "$f")"
done
rm -f "${outputs[@]}"
