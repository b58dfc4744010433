#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program on an example bridge.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec build/tolvank "${1:-examples/single-arch.brg}"
