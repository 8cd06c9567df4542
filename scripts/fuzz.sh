#!/usr/bin/env bash
# Builds a libFuzzer target with clang (AddressSanitizer and UndefinedBehaviorSanitizer on) and runs it
# for a given time:
#   fuzz.sh <target> <seconds> [libFuzzer options...]
#   fuzz.sh --build      builds every fuzz target and runs none
# Targets: each is the CMake target fuzz-<target> (qx_add_fuzz_target), built only with -DQX_FUZZ=ON,
# with its seed corpus in the repository (which CI replays through the same entry point as an ordinary
# test). New inputs found go to build/fuzz/corpus-<target>, crashing inputs to build/fuzz/artifacts-<target>/.
# Adding a target: qx_add_fuzz_target(<name> ...) in its tests CMakeLists.txt, and one line in the table
# below. Installs clang and libclang-rt-14-dev when missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The compiler cache is build/ccache unless CCACHE_DIR names another, as for scripts/test.sh.
export CCACHE_DIR=${CCACHE_DIR:-$root/build/ccache}

declare -A corpora=(
  [calbs]=tests/calbs/corpus  # the portable binary archive reader (calibration blobs and files)
  [scriptCompiler]=tests/qxWfmScriptCompiler/corpus  # the script compiler, from text to sequencer instructions
  [configurationFile]=tests/config-plugin/corpus  # the configuration file reader: parse, version check, merge
  [routeRequests]=tests/qxarkra/corpus  # the routing adaptor's route calculation, from request texts to routes
  [attributeConfiguration]=tests/qxFgenImportExport/corpus  # attribute-configuration import: parse, schema, checks, entities
)

usage() {
  echo "usage: $0 <target> <seconds> [libFuzzer options...] | $0 --build; targets: ${!corpora[*]}" >&2
  exit 2
}

configure_and_build() {
  "$root/scripts/install-deps.sh" --fuzz
  CC=clang CXX=clang++ "$root/scripts/configure.sh" "$build" -DQX_BUILD_TESTS=ON -DQX_FUZZ=ON -DQX_SANITIZE=ON \
    -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
  cmake --build "$build" --target "$1"
}

build="$root/build/fuzz"
if [[ "${1:-}" == "--build" ]]; then
  configure_and_build qx-fuzz-targets
  exit 0
fi
(($# >= 2)) || usage
target=$1
seconds=$2
shift 2
[[ -n "${corpora[$target]:-}" && "$seconds" =~ ^[0-9]+$ ]] || usage
configure_and_build "fuzz-$target"

executable=$(find "$build" -type f -name "fuzz-$target" -perm -u+x | head -n 1)
corpus="$build/corpus-$target"
artifacts="$build/artifacts-$target/"
mkdir -p "$corpus" "$artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$executable" -max_total_time="$seconds" -artifact_prefix="$artifacts" "$@" "$corpus" "$root/${corpora[$target]}"
