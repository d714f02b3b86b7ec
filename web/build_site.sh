#!/usr/bin/env bash
# Builds the site into a folder that any static host serves as it is:
# index.html, ostrevo.js, ostrevo.wasm, the service worker sw.js,
# manifest.webmanifest and icons/, nothing else.
# Usage: web/build_site.sh [FOLDER]   (default: site/ at the top of the tree)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-site}

if ! command -v emcmake >/dev/null; then
    tools/deps.sh test
fi
# Debian's emscripten runs its JavaScript optimizer on Debian's acorn, which
# a node from elsewhere does not look for.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

emcmake cmake -S . -B build-site -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF
cmake --build build-site --target site -j "$(nproc)"
mkdir -p "$out"
cp -R build-site/site/. "$out"/
echo "The site is in $out/; try it with: python3 -m http.server --directory $out 8000"
