#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the unit tests, printing the time of each phase.
# Every run first runs the checks of the tree, which take under a second each: that no include runs back
# between the top-level folders or between the libraries (scripts/check-folder-cycles.py), that
# ARCHITECTURE.md lists every top-level folder and every namespace and names no path that is gone
# (scripts/check-architecture-map.py), that attribute identifiers and kernel methods are named
# (scripts/check-attribute-ids.sh, scripts/check-kernel-method-names.sh) and that error codes and their
# texts are written only in the error catalogue (scripts/check-error-constants.sh).
# In CI (CI=true), warnings are errors and the run has four parts:
#   - the format check (scripts/format.sh --check; QX_SKIP_FORMAT_CHECK=1 skips it),
#   - the property test's fixed run and seeds (CTest label "property"), which judge what calls answer
#     rather than memory, and the tests that need many runs to show a fault (label "release": children
#     forked amid calls), in a Release build of those tests alone (build/ci-property),
#   - every test under AddressSanitizer and UndefinedBehaviorSanitizer (build/ci), the property test
#     with a short run,
#   - the threaded suites (CTest label "threaded", `qx_add_test(... THREADED ...)`) under
#     ThreadSanitizer (build/ci-tsan); any report fails the run.
# The sanitizer builds use the Check build type: -O1 (test code -O0), no debug info, and run each test
# executable as one CTest test.
# Builds and test runs use CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, otherwise one per processor.
# The compiler cache is build/ccache unless CCACHE_DIR names another, so a run needs no writable home.
# Tests that need what the system grants only to root (or a facility this machine lacks) are skipped
# when run by another user; after each test run the skipped tests are listed with their reasons.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CCACHE_DIR=${CCACHE_DIR:-$root/build/ccache}

# timed <phase> <command...>: runs the command and prints its wall and CPU time.
timed() {
  local phase=$1
  shift
  local TIMEFORMAT="test.sh: $phase: %R s wall, %U s user, %S s sys"
  time "$@"
}

# print_skipped <JUnit file of a CTest run>: lists each test skipped in the run with the reason it gave:
# the text of each GoogleTest skip, whether CTest ran the test alone or its whole executable, or else what
# CTest says of a test it did not run.
print_skipped() {
  [[ -f "$1" ]] || return 0
  python3 - "$1" <<'SKIPPED'
import re
import sys
import xml.etree.ElementTree as ElementTree

SKIP = re.compile(r"^[^\n]*: Skipped\n(.*?)^\[  SKIPPED \] (\S+)", re.M | re.S)
skipped = []
for case in ElementTree.parse(sys.argv[1]).getroot().iter("testcase"):
    output = case.findtext("system-out") or ""
    found = [(name, " ".join(reason.split()) or "no reason given") for reason, name in SKIP.findall(output)]
    if not found and case.find("skipped") is not None:
        found = [(case.get("name"), case.find("skipped").get("message") or case.get("status"))]
    skipped += [entry for entry in found if entry not in skipped]
if skipped:
    print(f"test.sh: {len(skipped)} skipped:")
    for name, reason in skipped:
        print(f"  {name}: {reason}")
SKIPPED
}

build_and_test() {
  local name=$1 build=$2 target=$3 label=$4 status=0
  shift 4
  "$root/scripts/configure.sh" "$build" -DQX_BUILD_TESTS=ON "$@"
  # shellcheck disable=SC2086 # the targets are words
  timed "$name build" cmake --build "$build" --parallel "$jobs" --target $target
  rm -f "$build/ctest-results.xml"
  timed "$name tests" ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300 \
    --output-junit "$build/ctest-results.xml" ${label:+--label-regex "$label"} || status=$?
  print_skipped "$build/ctest-results.xml"
  return $status
}

# The folders form layers: an include that runs back to a folder above fails here, where it is written.
timed "folder cycle check" python3 "$root/scripts/check-folder-cycles.py"
# The map names every top-level folder and every namespace of the tree, and only paths that exist.
timed "architecture map check" python3 "$root/scripts/check-architecture-map.py"
# Attribute identifiers are named, never written as numbers.
timed "attribute identifier check" "$root/scripts/check-attribute-ids.sh"
# Kernel methods are called by their names, never by their interface names.
timed "kernel method name check" "$root/scripts/check-kernel-method-names.sh"
# Error codes and their texts come from the error catalogue only.
timed "error-constant check" "$root/scripts/check-error-constants.sh"

if [[ "${CI:-}" != "true" ]]; then
  build_and_test "unsanitized" "$root/build/test" all ""
  exit 0
fi

if [[ "${QX_SKIP_FORMAT_CHECK:-}" == "1" ]]; then
  echo "test.sh: format check skipped (QX_SKIP_FORMAT_CHECK=1)"
else
  timed "format check" "$root/scripts/format.sh" --check --all
fi

build_and_test "Release" "$root/build/ci-property" "test-session-property test-fork-amid-calls" "^(property|release)$" \
  -DCMAKE_BUILD_TYPE=Release -DQX_WERROR=ON -DQX_CTEST_PER_EXECUTABLE=ON

# Ten frames of each allocation's and release's stack name where a block came from; recording the default
# thirty costs a tenth of the run's time.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:malloc_context_size=10}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
build_and_test "ASan+UBSan" "$root/build/ci" all "" \
  -DCMAKE_BUILD_TYPE=Check -DQX_WERROR=ON -DQX_SANITIZE=ON -DQX_CTEST_PER_EXECUTABLE=ON

export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:exitcode=66:second_deadlock_stack=1}
build_and_test "TSan" "$root/build/ci-tsan" qx-threaded-tests "^threaded$" \
  -DCMAKE_BUILD_TYPE=Check -DQX_WERROR=ON -DQX_SANITIZE_THREAD=ON -DQX_CTEST_PER_EXECUTABLE=ON
