#!/usr/bin/env bash
# Builds every target, the window and the tests included, with
# AddressSanitizer + UndefinedBehaviorSanitizer under build-asan and runs the
# whole test suite without a display. The first report of either sanitizer,
# or a leak not listed in tools/lsan.supp, fails the run.
# Usage: tools/sanitize.sh [extra cmake -D options]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${OSTREVO_ASAN_BUILD:-build-asan}
jobs=$(nproc)

# clang: its UBSan also checks float-to-integer conversions that overflow,
# which the standard values' truncation to 64 bits depends on.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DOSTREVO_SANITIZE=ON -DOSTREVO_BENCH=OFF -DBUILD_TESTING=ON -DOSTREVO_GUI=ON \
    -DOSTREVO_FUZZ=OFF "$@"
cmake --build "$build" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:print_stacktrace=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs"
