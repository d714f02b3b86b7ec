#!/usr/bin/env bash
# Installs what is missing, builds Ostrevo (Release) and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DOSTREVO_BENCH=OFF
cmake --build build
if [[ -x build/app/ostrevo ]]; then
    exec build/app/ostrevo "$@"
fi
exec build/cli/ostrevo-calc --help
