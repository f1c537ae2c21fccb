#!/usr/bin/env bash
# Builds everything and runs every test. Widget tests need no display. Ends
# with the tests that were skipped and why.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
status=0
ctest --test-dir build --output-on-failure -j "$(nproc)" || status=$?
scripts/skipped-tests.sh build
exit "$status"
