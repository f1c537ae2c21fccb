#!/usr/bin/env bash
# Prints the tests that the last test run in a build folder (build/ unless
# given) skipped, each with why: the text a GoogleTest test gave GTEST_SKIP(),
# or the "skipped: ..." line of a test that skips by its exit status (77).
#   scripts/skipped-tests.sh [BUILD]
set -euo pipefail
build="${1:-build}"
log="$build/Testing/Temporary/LastTest.log"
[ -r "$log" ] || { echo "skipped-tests.sh: no test has run in $build" >&2; exit 1; }

# CTest's log holds each test as "N/M Test: NAME" and its output between
# "Output:" and "<end of output>", but not whether it was skipped: a test
# is skipped when its output says so, as the tests' CTest properties have it
# (GoogleTest's "[  SKIPPED ]" line, or an exit status of 77).
awk '
  /^[0-9]+\/[0-9]+ Test: / { name = $3; next }
  /^Output:$/ { inOutput = 1; skipped = 0; reason = ""; afterSkip = 0; next }
  !inOutput { next }
  /^<end of output>$/ {
    inOutput = 0
    if (skipped) lines[++count] = "  " name ": " (reason == "" ? "(no reason given)" : reason)
    next
  }
  /^\[  SKIPPED \] / { skipped = 1; afterSkip = 0; next }
  afterSkip && NF { reason = reason (reason == "" ? "" : " ") $0; next }
  afterSkip { afterSkip = 0; next }
  /: Skipped$/ && reason == "" { afterSkip = 1; next }
  /^skipped: / { skipped = 1; if (reason == "") reason = substr($0, 10); next }
  END {
    if (count == 0) exit
    print "Skipped tests (" count "):"
    for (i = 1; i <= count; ++i) print lines[i]
  }
' "$log"
