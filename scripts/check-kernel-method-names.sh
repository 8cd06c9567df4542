#!/usr/bin/env bash
# check-kernel-method-names.sh [<root>]: fails when a source speaks of a kernel-driver method by its
# interface name (driverMethodNN). The code declares, implements and calls each method by the name the
# method list gives it; the interface name stands only in the list's interface-name column,
# hardware/driverProxy/KernelMethodList.h.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

mapfile -t folders < <(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name build | sort)
if ((${#folders[@]})) &&
  grep -r -n -E '\bdriverMethod[0-9A-F]{2}\b' --include='*.h' --include='*.hpp' --include='*.c' \
    --include='*.cc' --include='*.cpp' "${folders[@]}" |
  sed 's|^\./||' | grep -v '^hardware/driverProxy/KernelMethodList\.h:' >&2; then
  echo "check-kernel-method-names: call these kernel methods by their names in" \
    "hardware/driverProxy/KernelMethodList.h" >&2
  exit 1
fi
echo "kernel method name check: no interface name outside the method list"
