#!/usr/bin/env bash
# The package's control data and contents, then the installed ostrevo-calc run
# from a scratch root it was unpacked into.
# Usage: check_deb.sh <package folder> <gui: ON|OFF> <version> <desktop id>
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool dpkg-deb dpkg
require_tool file file
out=$1 gui=$2 version=$3 id=$4
deb=$(echo "$out"/*.deb)
[[ -f $deb ]] || fail "no package in $out (did packaging.deb_build run?)"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == ostrevo ]] || fail "Package is $(field Package)"
[[ $(field Version) == "$version-1" ]] || fail "Version is $(field Version)"
[[ $(field Section) == electronics ]] || fail "Section is $(field Section)"
[[ $(field Maintainer) == "Ostrevo developers <"*@*">" ]] || fail "Maintainer is $(field Maintainer)"
[[ $(field Homepage) == https://ostrevo.github.io/ ]] || fail "Homepage is $(field Homepage)"
# Dependencies come from the binaries (dpkg-shlibdeps), with versions.
depends=$(field Depends)
[[ $depends == *"libc6 (>="* && $depends == *"libstdc++6 (>="* ]] || fail "Depends: $depends"
if [[ $gui == ON ]]; then
    [[ $depends == *"libqt6widgets6"* ]] || fail "Depends lacks Qt: $depends"
fi
description=$(field Description)
(($(wc -l <<<"$description") >= 4)) || fail "no extended description: $description"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
doc=$root/usr/share/doc/ostrevo
[[ -f $doc/copyright ]] || fail "no copyright file"
grep -q '^License: Expat' "$doc/copyright" || fail "the copyright file names no licence"
[[ $(zcat "$doc/changelog.Debian.gz" | head -1) == "ostrevo ($version-1) "* ]] ||
    fail "the changelog's last entry is not $version-1"
for page in "$root"/usr/share/man/man1/*; do
    [[ $page == *.gz ]] && gzip -t "$page" || fail "$page is not a gzip-compressed page"
done
[[ -f $root/usr/share/man/man1/ostrevo-calc.1.gz ]] || fail "no ostrevo-calc.1.gz"
for bin in "$root"/usr/bin/*; do
    info=$(file -b "$bin")
    [[ $info == ELF*", stripped"* ]] || fail "$bin is not stripped: $info"
done
if [[ $gui == ON ]]; then
    [[ -x $root/usr/bin/ostrevo ]] || fail "no usr/bin/ostrevo"
    [[ -f $root/usr/share/applications/$id.desktop ]] || fail "no desktop entry"
fi

# The unpacked program, with neither LD_LIBRARY_PATH nor a locale to lean on.
status=0
result=$(env -i PATH=/usr/bin:/bin "$root/usr/bin/ostrevo-calc" --language ru --decimal-separator , r2 5 240) ||
    status=$?
expected='Расчет сопротивления R2 по Vout и R1

Точное значение
R2 = 720,00 Ом
Стандартное значение
R2 = 750 Ом'
((status == 0)) || fail "the installed ostrevo-calc exited with $status"
[[ $result == "$expected" ]] || fail "the installed ostrevo-calc printed:
$result"
echo "ok: ${deb##*/}"
