#!/usr/bin/env bash
# Installs what is missing, builds Orin (Release) and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
orin_install_packages "${ORIN_BUILD_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORIN_TESTS=OFF >/dev/null
cmake --build build --parallel
exec ./build/bin/Orin "$@"
