#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each on its seed
# corpus, with the words of its input (tests/fuzz/TARGET.dict), for a bounded
# time (TRASOMAT_FUZZ_SECONDS, 60 by default). Any finding (a crash, a sanitizer
# report, a broken property, a leak, an input that takes too long) fails the
# run; the input behind it is kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
seconds="${TRASOMAT_FUZZ_SECONDS:-60}"
targets=(timetable_load request)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTRASOMAT_WITH_FUZZERS=ON -DTRASOMAT_SANITIZE=address,undefined \
  -DTRASOMAT_WITH_GUI=OFF -DTRASOMAT_WITH_WEB=OFF -DTRASOMAT_WITH_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  # New inputs go to the first folder, so the repository's corpus stays as it is.
  grown="build-fuzz/corpus/$target"
  findings="build-fuzz/findings/$target"
  mkdir -p "$grown" "$findings"
  echo "== fuzz_$target for ${seconds} s"
  "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=25 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
    -dict="tests/fuzz/$target.dict" "$grown" "tests/fuzz/corpus/$target"
done
