#!/usr/bin/env bash
# The Windows packages in the Windows stage of the test command: builds the
# installer and the portable zip in the cross build (configured by
# tools/cross_windows.sh), then checks them with msitools and under Wine.
# Usage: tools/test_windows_packages.sh [build dir]   (default build-mingw)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-mingw}
jobs=${JOBS:-2}

if [[ ! -f $build/CMakeCache.txt ]]; then
    echo "$build is not configured: run tools/cross_windows.sh first" >&2
    exit 1
fi
cmake --build "$build" -j "$jobs" --target windows-packages
ls -l "$build"/ostrevo-*-x64.msi "$build"/ostrevo-*-windows-x64.zip
ctest --test-dir "$build" -L winpackaging --output-on-failure --no-tests=error -j "$jobs"
