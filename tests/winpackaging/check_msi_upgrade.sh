#!/usr/bin/env bash
# The upgrade code at work under Wine: a later version built from the same
# installer source replaces this one (one product installed, the new version
# in Add/Remove Programs), and this one then refuses to go over it.
# Usage: check_msi_upgrade.sh <msi> <ostrevo.wxs> <packages folder> <package.wxi>
#                             <version> <product code> <work folder>
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool wixl wixl
msi=$(realpath "$1") wxs=$(realpath "$2") packages=$3 wxi=$4 version=$5 product={$6}
[[ -f $msi ]] || fail "$msi is missing: build the target windows-packages first"
wine_prefix "$7"

# The next version: the patch number up (Windows Installer compares only the
# first three numbers), a product code of its own, the same upgrade code.
IFS=. read -r major minor patch _ <<<"$version"
next=$major.$minor.$((patch + 1)).0
next_product=$(tr a-z A-Z </proc/sys/kernel/random/uuid)
mkdir -p "$7/next"
sed -e "s/Version = \"$version\"/Version = \"$next\"/" \
    -e "s/ProductCode = \"[^\"]*\"/ProductCode = \"$next_product\"/" "$wxi" >"$7/next/package.wxi"
grep -qF "\"$next\"" "$7/next/package.wxi" || fail "package.wxi does not set Version = \"$version\""
(cd "$packages" && wixl --arch x64 --includedir "$7/next" --output "$7/next.msi" "$wxs") ||
    fail "wixl could not build version $next"

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
installed_version() { # <product code>: its DisplayVersion, or nothing
    "$wine" reg query "$uninstall_key\\$1" /v DisplayVersion 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *DisplayVersion *REG_SZ *//p'
}

"$wine" msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i $version exited $?"
[[ $(installed_version "$product") == "$version" ]] || fail "version $version is not installed"

"$wine" msiexec /i "$(windows_path "$7/next.msi")" /qn || fail "msiexec /i $next exited $?"
[[ $(installed_version "{$next_product}") == "$next" ]] || fail "version $next is not installed"
[[ -z $(installed_version "$product") ]] || fail "version $version is still installed beside $next"
[[ -f $WINEPREFIX/drive_c/Program\ Files/Ostrevo/ostrevo-calc.exe ]] ||
    fail "the upgrade left no ostrevo-calc.exe"

if "$wine" msiexec /i "$(windows_path "$msi")" /qn; then
    fail "version $version installed over $next"
fi
[[ $(installed_version "{$next_product}") == "$next" && -z $(installed_version "$product") ]] ||
    fail "the refused downgrade changed what is installed"

"$wine" msiexec /x "$(windows_path "$7/next.msi")" /qn || fail "msiexec /x $next exited $?"
[[ ! -e $WINEPREFIX/drive_c/Program\ Files/Ostrevo ]] || fail "the uninstall left Program Files\\Ostrevo"
echo "PASS: $next replaced $version, and $version refused to replace $next"
