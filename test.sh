#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test without a display, then
# builds the Release configuration users run and runs every test again (the
# benchmarks are built there too, so they keep up with the code).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
orin_install_packages "${ORIN_BUILD_PACKAGES[@]}" "${ORIN_TEST_PACKAGES[@]}"
jobs=${ORIN_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DORIN_SANITIZE=ON -DORIN_TESTS=ON >/dev/null
cmake --build build-test --parallel ${ORIN_JOBS:-}
(
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    ctest --test-dir build-test --output-on-failure --parallel "$jobs" --timeout 600
)

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORIN_SANITIZE=OFF -DORIN_TESTS=ON \
    -DORIN_BENCH=ON >/dev/null
cmake --build build-release --parallel ${ORIN_JOBS:-}
ctest --test-dir build-release --output-on-failure --parallel "$jobs" --timeout 600
