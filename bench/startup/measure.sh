#!/usr/bin/env bash
# Start-up bench: the time from exec until the main window is mapped, and the
# peak resident memory, of Ostrevo against a bare Qt window of the same size
# and caption (startup_floor), launched one at a time, alternating, on a
# private X server. Targets: at most 1.10x the floor's time, 1.05x its memory.
# A second floor (startup_form_floor: the window's own Qt classes and fonts,
# none of the program) runs in the same rotation, to tell what the program
# adds from what the form's controls cost in Qt.
# Usage: bench/startup/measure.sh [--runs N] [--warmup N] [--settle MS]
#        (defaults 15, 2, 500; BUILD_DIR picks the build tree, default build)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${BUILD_DIR:-build}
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if [[ $type != Release ]]; then
    echo "measure.sh: $build is a '$type' build; the figures mean most from a Release one" >&2
fi
cmake --build "$build" --target app startup_floor startup_form_floor startup_measure

exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" \
    "$build/bench/startup/startup_measure" "$@" \
    "$build/app/ostrevo" "$build/bench/startup/startup_floor" \
    "$build/bench/startup/startup_form_floor"
