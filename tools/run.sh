#!/usr/bin/env bash
# Installs what is missing, builds Ostrevo (Release) and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh run
# build-run/ is this command's own tree: the test command's build/ keeps its
# tests and benchmarks whichever of the two ran first.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DOSTREVO_GUI=ON -DOSTREVO_BENCH=OFF -DOSTREVO_SANITIZE=OFF -DOSTREVO_FUZZ=OFF
cmake --build build-run
exec build-run/app/ostrevo "$@"
