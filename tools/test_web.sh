#!/usr/bin/env bash
# The web stage of tools/test.sh: the site and the core's own tests built with
# Emscripten in build-web/, then one ctest run: the core's tests under node,
# the native ostrevo-calc against the page's module on random cases, the page
# in headless Chromium with axe-core (screenshots land in
# build-web/screenshots/), and Lighthouse against the served site (its
# reports in build-web/lighthouse/). The auditors come from the npm registry
# as tests/web/package-lock.json pins them, installed here by npm ci; the
# tests fetch nothing.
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

# The auditors, exactly as locked; again only when the lock file changed.
if [[ ! -f tests/web/node_modules/.package-lock.json ||
      tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]]; then
    command -v npm >/dev/null || { echo "test_web.sh: no npm; run: tools/deps.sh test" >&2; exit 1; }
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=ON \
    -DOSTREVO_NATIVE_CLI="$native" -DOSTREVO_WEB_PYTHON="$python"
cmake --build build-web -j "$(nproc)"
ctest --test-dir build-web --output-on-failure --no-tests=error -j "$(nproc)"
