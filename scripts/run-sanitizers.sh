#!/usr/bin/env bash
# The tests under the compiler's sanitizers, each build in a folder of its own
# and without the benchmarks. AddressSanitizer with UndefinedBehaviorSanitizer
# runs the whole suite (build-asan/). ThreadSanitizer runs the tests of the
# documents the service shares between connections, of the service and of the
# console shell that starts it (build-tsan/), without the
# desktop programs and trasomat-web: it cannot see the locking inside Qt, which
# is not built with it, and leaving them out saves most of the build. The first
# finding ends the program under test, so its test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
# Leaks of libraries outside the project only, each with its reason.
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

# -O1 with line tables only: reports still name file and line, and the builds
# take half the time they take with -O2 -g.
configure() {
  local folder="$1"
  shift
  cmake -S . -B "$folder" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DTRASOMAT_WITH_BENCHMARKS=OFF "$@" >/dev/null
}

configure build-asan -DTRASOMAT_SANITIZE=address,undefined
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

configure build-tsan -DTRASOMAT_SANITIZE=thread -DTRASOMAT_WITH_GUI=OFF -DTRASOMAT_WITH_WEB=OFF
for tests in tests/documents tests/http tests/shell; do
  make -C "build-tsan/$tests" -j "$jobs" --no-print-directory
  ctest --test-dir "build-tsan/$tests" --output-on-failure -j "$jobs"
done
