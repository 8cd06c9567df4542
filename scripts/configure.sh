#!/usr/bin/env bash
# Configures a build folder: configure.sh <folder> [extra CMake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1; shift
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
