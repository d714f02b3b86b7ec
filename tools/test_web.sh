#!/usr/bin/env bash
# The web stage of tools/test.sh: the site and the core's own tests built with
# Emscripten in build-web/, then one ctest run: the core's tests under node,
# the native ostrevo-calc against the page's module on random cases, and the
# page in headless Chromium (screenshots land in build-web/screenshots/).
# Usage: tools/test_web.sh [NATIVE_OSTREVO_CALC]   (default build/cli/ostrevo-calc)
set -euo pipefail
cd "$(dirname "$0")/.."

native=$(realpath "${1:-build/cli/ostrevo-calc}")
[[ -x $native ]] || { echo "test_web.sh: no native ostrevo-calc at $native" >&2; exit 1; }

# Debian's emscripten runs its JavaScript optimizer on Debian's acorn, which
# a node from elsewhere does not look for.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

# Debian's selenium belongs to Debian's python3, which another python3 on
# the PATH may hide.
python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import selenium' 2>/dev/null; then
        python=$(command -v "$candidate")
        break
    fi
done
[[ -n $python ]] || { echo "test_web.sh: no python3 with selenium (python3-selenium)" >&2; exit 1; }

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=ON \
    -DOSTREVO_NATIVE_CLI="$native" -DOSTREVO_WEB_PYTHON="$python"
cmake --build build-web -j "$(nproc)"
ctest --test-dir build-web --output-on-failure --no-tests=error -j "$(nproc)"
