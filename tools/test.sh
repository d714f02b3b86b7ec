#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh test

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Hardening: the same tests under AddressSanitizer + UBSan (build-asan), then
# a short run of each fuzz target from its seed corpus (build-fuzz).
tools/sanitize.sh
tools/fuzz.sh 20
