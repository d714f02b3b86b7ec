#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh test

export QT_QPA_PLATFORM=offscreen
# Every tool was just installed: a check that finds one missing fails
# instead of skipping.
export OSTREVO_REQUIRE_TOOLS=1
jobs=$(nproc)

# build/ belongs to this command (tools/run.sh builds in build-run/), and every
# option is stated each time, so no earlier configuration can switch tests off.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DOSTREVO_GUI=ON -DOSTREVO_BENCH=ON -DOSTREVO_SANITIZE=OFF -DOSTREVO_FUZZ=OFF
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"

# The web page: the core as WebAssembly, held to the native ostrevo-calc and
# driven in headless Chromium (build-web).
tools/test_web.sh build/cli/ostrevo-calc

# Hardening: the same tests under AddressSanitizer + UBSan (build-asan), then
# a short run of each fuzz target from its seed corpus (build-fuzz).
tools/sanitize.sh
tools/fuzz.sh 20

# The Windows stage: the cross build, the core's tests and ostrevo-calc under
# Wine, and the window program driven under Wine on a private X server.
tools/test_windows.sh
