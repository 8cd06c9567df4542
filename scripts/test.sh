#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the unit tests.
# In CI (CI=true) the build uses AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

sanitize=OFF
build="$root/build/test"
if [[ "${CI:-}" == "true" ]]; then
  sanitize=ON
  build="$root/build/ci"
fi
jobs=$(nproc)

"$root/scripts/configure.sh" "$build" -DQX_BUILD_TESTS=ON -DQX_SANITIZE=$sanitize
cmake --build "$build" --parallel "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300
