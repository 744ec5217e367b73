#!/usr/bin/env bash
# Installs what is missing, builds Orin (Release) and starts it with the given arguments.
set -euo pipefail
# The working directory is left alone: relative document paths in the
# arguments are taken against the caller's directory.
root="$(cd "$(dirname "$0")" && pwd)"
source "$root/scripts/packages.sh"
orin_install_packages "${ORIN_BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORIN_TESTS=OFF >/dev/null
cmake --build "$root/build" --parallel ${ORIN_JOBS:-}
exec "$root/build/bin/Orin" "$@"
