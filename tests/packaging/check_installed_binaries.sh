#!/usr/bin/env bash
# The installed programs run from where they are, with no LD_LIBRARY_PATH and
# no RPATH into the build tree: the core is linked in, the rest is the system's.
# Usage: check_installed_binaries.sh <staging root> <version>
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool readelf binutils
stage=$1 version=$2

for bin in "$stage"/usr/bin/*; do
    if readelf -d "$bin" | grep -E 'R(UN)?PATH'; then
        fail "$bin carries an RPATH"
    fi
    missing=$(env -u LD_LIBRARY_PATH ldd "$bin" | grep 'not found' || true)
    [[ -z $missing ]] || fail "$bin needs libraries it cannot find: $missing"
    if env -u LD_LIBRARY_PATH ldd "$bin" | grep -q 'libcalc'; then
        fail "$bin links the core as a shared library"
    fi
done
out=$(env -u LD_LIBRARY_PATH "$stage/usr/bin/ostrevo-calc" --version)
[[ $out == "ostrevo-calc $version" ]] || fail "--version printed '$out'"
echo "ok: $(ls "$stage/usr/bin" | tr '\n' ' ')"
