#!/usr/bin/env bash
# Builds the Debian package from the build tree with CPack, as the `package`
# target does, but into a folder of the tests' own so a run leaves the
# build tree's package alone.
# Usage: build_deb.sh <build dir> <output folder>
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool dpkg-deb dpkg
require_tool dpkg-shlibdeps dpkg-dev
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
"${CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; fail "cpack failed"; }
debs=("$out"/*.deb)
((${#debs[@]} == 1)) && [[ -f ${debs[0]} ]] || fail "cpack made no single .deb: ${debs[*]}"
echo "built ${debs[0]##*/}"
