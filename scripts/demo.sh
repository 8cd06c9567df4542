#!/usr/bin/env bash
# The driver's main job in one command, on a fresh Debian machine: installs what the build needs, builds the
# deliverables optimised (build/demo/driver), installs them into build/demo/prefix, builds the examples
# against that installed tree alone (build/demo/examples) and runs every example on a simulated board.
# Past the packages, it writes nothing outside build/demo: the compiler cache is build/demo/ccache too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
demo=$root/build/demo
prefix=$demo/prefix
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CCACHE_DIR=$demo/ccache CCACHE_TEMPDIR=$demo/ccache/tmp

"$root/scripts/install-deps.sh"

echo "demo.sh: building the driver (Release)"
# Warnings are CI's business (scripts/test.sh): another compiler release must not stop the demo.
"$root/scripts/configure.sh" "$demo/driver" -DCMAKE_BUILD_TYPE=Release -DQX_BUILD_TESTS=OFF -DQX_WERROR=OFF
cmake --build "$demo/driver" --parallel "$jobs"

echo "demo.sh: installing into $prefix"
rm -rf "$prefix"
cmake --install "$demo/driver" --prefix "$prefix" >/dev/null

echo "demo.sh: building the examples against the installed driver"
cmake -S "$root/examples" -B "$demo/examples" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$demo/examples" --parallel "$jobs"

echo "demo.sh: running the examples"
cmake --build "$demo/examples" --target run-examples
