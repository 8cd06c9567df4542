#!/usr/bin/env bash
# Runs the property test of the C API (tests/api/property) for a while with random seeds: sequences of
# exported calls on a simulated session of one and of two channels, each seed printed before it runs. Stops
# at the first failure, which RapidCheck has shrunk to its shortest sequence and printed as C calls; the
# printed RC_PARAMS line reproduces it. Builds build/test first (QX_PROPERTY_BUILD names another folder).
# The compiler cache is build/ccache unless CCACHE_DIR names another, as in scripts/test.sh, so a run needs
# no writable home.
# Usage: scripts/property.sh [seconds, default 300]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export CCACHE_DIR=${CCACHE_DIR:-$root/build/ccache}
seconds=${1:-300}
build=${QX_PROPERTY_BUILD:-$root/build/test}
if [ ! -f "$build/CMakeCache.txt" ]; then
  bash "$root/scripts/configure.sh" "$build" -DQX_BUILD_TESTS=ON
fi
cmake --build "$build" --target test-session-property
binary="$build/tests/api/test-session-property"
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
  echo "property.sh: seed $seed"
  RC_PARAMS="seed=$seed max_success=50 max_size=80" "$binary" --gtest_brief=1 --gtest_filter="SessionProperty/Sequences.*"
done
echo "property.sh: no failure in ${seconds} s"
