#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program on an example bridge.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -x build/tolvank ]; then
  exec build/tolvank "${1:-examples/single-arch.brg}"
fi
echo "Built the engine and its tests; the application is not part of this build yet."
