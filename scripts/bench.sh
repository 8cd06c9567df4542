#!/usr/bin/env bash
# Builds the benchmarks (optimised, no sanitizers) and runs them: bench.sh [benchmark filter regex]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The compiler cache is build/ccache unless CCACHE_DIR names another, as for scripts/test.sh.
export CCACHE_DIR=${CCACHE_DIR:-$root/build/ccache}
"$root/scripts/install-deps.sh"
build="$root/build/bench"
"$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DQX_BUILD_TESTS=OFF -DQX_BUILD_BENCH=ON
cmake --build "$build" --parallel "$(nproc)"
for b in $(find "$build/bench" -type f -name "bench-*" -perm -u+x | sort); do
  [[ -x "$b" ]] || continue
  "$b" --benchmark_filter="${1:-.}"
done
