#!/usr/bin/env bash
# The Windows stage of the test command: cross-builds ostrevo.exe,
# ostrevo-calc.exe and the core's tests with mingw-w64, runs the core's tests
# and ostrevo-calc under Wine (tools/cross_windows.sh), then drives the window
# program under Wine on a private X server (tests/win/e2e.sh). One Wine prefix
# serves the whole stage.
# Usage: tools/test_windows.sh [build dir]   (default build-mingw)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-mingw}

# Everything the stage calls: the cross compilers and Wine, and the private X
# server, xdotool, xwd, netpbm and the locale sources of the end-to-end test.
tools/deps.sh test
status=0
tools/cross_windows.sh "$build" || status=1
tests/win/e2e.sh "$build" || status=1
# The pair window on a 1366 x 768 screen at 100 % and a 1920 x 1080 one at 150 %.
tests/win/pair_window_screens.sh "$build" || status=1
# The installer and the portable zip, built and checked under Wine.
tools/test_windows_packages.sh "$build" || status=1
exit $status
