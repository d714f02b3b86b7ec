#!/usr/bin/env bash
# Compiles the Windows resource scripts with MinGW's windres and reads the
# result back: the version record, the icon group and the manifest must be in
# the compiled resources, not only in the source.
# Usage: check_windres.sh <res folder> <generated header folder> <version>
set -euo pipefail
source "$(dirname "$0")/common.sh"
windres=x86_64-w64-mingw32-windres
require_tool "$windres" binutils-mingw-w64-x86-64
res=$(realpath "$1") generated=$(realpath "$2") version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

IFS=. read -r major minor patch tweak <<<"$version"
for script in ostrevo.rc ostrevo-calc.rc; do
    # From inside res/, as CMake's resource rule finds the icon beside the script.
    (cd "$res" && "$windres" -I "$generated" -O res -i "$script" -o "$work/out.res") ||
        fail "$windres could not compile $script"
    "$windres" -i "$work/out.res" -O rc -o "$work/out.rc"
    rc=$(<"$work/out.rc")
    expect() { # <fixed text> <what it proves>
        grep -qF -- "$1" <<<"$rc" || fail "$script: $2 (no '$1' in the compiled resources)"
    }
    expect "LANGUAGE 25, 1" "the resources are not Russian"
    expect "FILEVERSION $major, $minor, $patch, $tweak" "the file version is not $version"
    expect "PRODUCTVERSION $major, $minor, $patch, $tweak" "the product version is not $version"
    expect 'BLOCK "041904E3"' "the strings are not Russian, code page 1251"
    expect "VALUE \"FileVersion\", \"$version\"" "the file version text is not $version"
    expect "VALUE \"ProductVersion\", \"$version\"" "the product version text is not $version"
    expect 'VALUE "ProductName", "Ostrevo"' "the product name is not Ostrevo"
    expect 'VALUE "Translation", 0x419, 1251' "the translation is not 0x0419, 1251"
    expect '"IDI_ICON1" 14 /* RT_GROUP_ICON */' "the icon group IDI_ICON1 is missing"
    expect "Has 6 elements" "the icon group does not hold 6 images"
    expect '1 24 /* RT_MANIFEST */' "the manifest is missing"
    expect 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""' \
        "the manifest does not ask for common controls 6"
    expect 'level=""asInvoker""' "the manifest does not ask for asInvoker"
    expect "name=\"\"Ostrevo.Ostrevo\"\" version=\"\"$version\"\"" \
        "the manifest's own version is not $version"
done
grep -qF 'VALUE "OriginalFilename", "ostrevo-calc.exe"' "$work/out.rc" ||
    fail "ostrevo-calc.rc does not name its own file"
echo "ok: both scripts compile with $windres"
