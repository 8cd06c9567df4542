#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing:
#   install-deps.sh [--fuzz]
# --fuzz adds clang and its libFuzzer and sanitizer run-time (scripts/fuzz.sh).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config binutils lld
  libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev
  ccache clang-format python3
  libboost-dev libboost-serialization-dev libcjson-dev rapidjson-dev
  liblua5.1-0-dev lua-cjson-dev lua-cjson lua-filesystem-dev
)
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
