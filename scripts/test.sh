#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the unit tests, printing the time of each phase.
# Every run first checks that no include runs back between the top-level folders or between the
# libraries (scripts/check-folder-cycles.py), and that ARCHITECTURE.md lists every top-level folder and
# every namespace (scripts/check-architecture-map.py). In CI (CI=true), warnings are errors and the run has three parts:
#   - the format check (scripts/format.sh --check; QX_SKIP_FORMAT_CHECK=1 skips it), and the checks that
#     attribute identifiers and kernel methods are named (scripts/check-attribute-ids.sh,
#     scripts/check-kernel-method-names.sh) and error-constant expressions are written only in the error
#     catalogue (scripts/check-error-constants.sh),
#   - every test under AddressSanitizer and UndefinedBehaviorSanitizer (build/ci),
#   - the threaded suites (CTest label "threaded", `qx_add_test(... THREADED ...)`) under
#     ThreadSanitizer (build/ci-tsan); any report fails the run.
# Both sanitizer builds use the Check build type: -O1 (test code -O0), no debug info, and run each test
# executable as one CTest test.
# Builds and test runs use CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, otherwise one per processor.
# Tests that need what the system grants only to root (or a facility this machine lacks) are skipped
# with the reason when run by another user.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# timed <phase> <command...>: runs the command and prints its wall and CPU time.
timed() {
  local phase=$1
  shift
  local TIMEFORMAT="test.sh: $phase: %R s wall, %U s user, %S s sys"
  time "$@"
}

build_and_test() {
  local name=$1 build=$2 target=$3 label=$4
  shift 4
  "$root/scripts/configure.sh" "$build" -DQX_BUILD_TESTS=ON "$@"
  timed "$name build" cmake --build "$build" --parallel "$jobs" --target "$target"
  timed "$name tests" ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300 \
    ${label:+--label-regex "$label"}
}

# The folders form layers: an include that runs back to a folder above fails here, where it is written.
timed "folder cycle check" python3 "$root/scripts/check-folder-cycles.py"
# The map names every top-level folder and every namespace of the tree.
timed "architecture map check" python3 "$root/scripts/check-architecture-map.py"

if [[ "${CI:-}" != "true" ]]; then
  build_and_test "unsanitized" "$root/build/test" all ""
  exit 0
fi

if [[ "${QX_SKIP_FORMAT_CHECK:-}" == "1" ]]; then
  echo "test.sh: format check skipped (QX_SKIP_FORMAT_CHECK=1)"
else
  timed "format check" "$root/scripts/format.sh" --check --all
fi

# Attribute identifiers are named, never written as numbers (scripts/check-attribute-ids.sh).
timed "attribute identifier check" "$root/scripts/check-attribute-ids.sh"
# Kernel methods are called by their names, never by their interface names.
timed "kernel method name check" "$root/scripts/check-kernel-method-names.sh"
# Error-constant expressions come from the error catalogue only.
timed "error-constant check" "$root/scripts/check-error-constants.sh"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
build_and_test "ASan+UBSan" "$root/build/ci" all "" \
  -DCMAKE_BUILD_TYPE=Check -DQX_WERROR=ON -DQX_SANITIZE=ON -DQX_CTEST_PER_EXECUTABLE=ON

export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:exitcode=66:second_deadlock_stack=1}
build_and_test "TSan" "$root/build/ci-tsan" qx-threaded-tests "^threaded$" \
  -DCMAKE_BUILD_TYPE=Check -DQX_WERROR=ON -DQX_SANITIZE_THREAD=ON -DQX_CTEST_PER_EXECUTABLE=ON
