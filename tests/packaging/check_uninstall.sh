#!/usr/bin/env bash
# The uninstall target removes every file the install laid out, and nothing
# that was there before.
# Usage: check_uninstall.sh <build dir> <scratch root>
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$1 root=$2
rm -rf "$root"
mkdir -p "$root/usr/bin"
echo keep >"$root/usr/bin/someone-elses-tool"

DESTDIR=$root "${CMAKE:-cmake}" --install "$build" --prefix /usr >/dev/null
installed=$(find "$root" -type f | wc -l)
((installed > 2)) || fail "the install laid out only $installed files"
DESTDIR=$root "${CMAKE:-cmake}" -DBUILD_DIR="$build" -DPREFIX=/usr \
    -P "$(dirname "$0")/../../cmake/Uninstall.cmake" >/dev/null

left=$(cd "$root" && find . -type f | sed 's|^\./||')
[[ $left == usr/bin/someone-elses-tool ]] || fail "after uninstall the root holds: $left"
rm -rf "$root"
echo "ok: $((installed - 1)) installed files removed"
