#!/usr/bin/env bash
# Installs the MSI under Wine as a user would (msiexec /i … /qn), checks what
# it laid out and what Add/Remove Programs is told, runs the installed
# ostrevo-calc.exe, uninstalls (msiexec /x … /qn) and lists what is left.
# Usage: check_msi_wine.sh <msi> <staged files folder> <version> <product code>
#                          <publisher> <site> <window program: yes|no> <work folder>
set -euo pipefail
source "$(dirname "$0")/common.sh"
msi=$(realpath "$1") stage=$2 version=$3 product={$4} publisher=$5 site=$6 window=$7
[[ -f $msi ]] || fail "$msi is missing: build the target windows-packages first"
wine_prefix "$8"

# Windows Installer files a product under its code "packed": each group of
# the GUID reversed, the last two groups byte by byte.
packed=$(sed -E 's/[{}-]//g; s/^(.{8})(.{4})(.{4})(.{16})$/\1 \2 \3 \4/' <<<"$product" |
    { read -r a b c d; printf '%s%s%s' "$(rev <<<"$a")" "$(rev <<<"$b")" "$(rev <<<"$c")"
      sed -E 's/(.)(.)/\2\1/g' <<<"$d"; })

before=$(prefix_files)
"$wine" msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i exited $?"

# The files, byte for byte those staged for the packages.
installed=$WINEPREFIX/drive_c/Program\ Files/Ostrevo
programs=(ostrevo-calc.exe)
[[ $window == yes ]] && programs=(ostrevo.exe "${programs[@]}")
for file in "${programs[@]}" LICENSE.txt; do
    cmp -s "$stage/$file" "$installed/$file" || fail "C:\\Program Files\\Ostrevo\\$file is missing or differs"
done
[[ $(ls "$installed" | wc -l) == $((${#programs[@]} + 1)) ]] ||
    fail "C:\\Program Files\\Ostrevo holds more than the programs and the licence: $(ls "$installed")"

# The Start-menu shortcut to the window program. Windows puts a per-machine
# install's shortcut into the Start menu of all users; Wine 8 does not move
# ProgramMenuFolder there for ALLUSERS=1 and puts it into the installing
# user's. Either is taken, and the log says which.
shortcuts=$(cd "$WINEPREFIX/drive_c" && find . -iname '*.lnk' -path '*/Start Menu/Programs/*')
if [[ $window == yes ]]; then
    [[ $shortcuts == */Ostrevo.lnk && $(wc -l <<<"$shortcuts") == 1 ]] ||
        fail "not one Start-menu shortcut Ostrevo.lnk: ${shortcuts:-none}"
    echo "Start-menu shortcut: $shortcuts"
    shortcut=$WINEPREFIX/drive_c/$shortcuts
    # The link's paths, in its ANSI and UTF-16 strings (a length byte may
    # stick to their front): target, working folder, icon.
    link=$({ strings -a "$shortcut"; strings -a -el "$shortcut"; } | sed -n 's/^.*\(C:\\\)/\1/p')
    for path in 'C:\Program Files\Ostrevo\ostrevo.exe' 'C:\Program Files\Ostrevo\' \
        "C:\\windows\\Installer\\$product\\ostrevo.ico"; do
        grep -qxF -- "$path" <<<"$link" || fail "Ostrevo.lnk lacks $path:"$'\n'"$link"
    done
else
    [[ -z $shortcuts ]] || fail "a shortcut without the window program: $shortcuts"
fi

# Add/Remove Programs: name, version, publisher and site in the uninstall
# entry, the icon in the product's record (Windows Installer keeps a copy).
entry=$("$wine" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product" | tr -d '\r') ||
    fail "no uninstall entry $product"
for value in "DisplayName REG_SZ Ostrevo" "DisplayVersion REG_SZ $version" \
    "Publisher REG_SZ $publisher" "URLInfoAbout REG_SZ $site" "NoModify REG_DWORD 0x1"; do
    tr -s ' ' <<<"$entry" | grep -qxF " $value" || fail "the uninstall entry lacks '$value':"$'\n'"$entry"
done
icon=$("$wine" reg query "HKLM\\Software\\Classes\\Installer\\Products\\$packed" /v ProductIcon | tr -d '\r' |
    sed -n 's/^ *ProductIcon *REG_SZ *//p')
[[ $icon == "C:\\windows\\Installer\\$product\\ostrevo.ico" ]] || fail "the product icon is '$icon'"
cmp -s "$(dirname "$0")/../../res/ostrevo.ico" "$WINEPREFIX/drive_c/windows/Installer/$product/ostrevo.ico" ||
    fail "the product icon is not res/ostrevo.ico"

# The installed command line works from its new home.
got=$("$wine" "C:\\Program Files\\Ostrevo\\ostrevo-calc.exe" r2 5 240 | tr -d '\r') ||
    fail "the installed ostrevo-calc.exe exited $?"
want='Расчет сопротивления R2 по Vout и R1

Точное значение
R2 = 720,00 Ом
Стандартное значение
R2 = 750 Ом'
[[ $got == "$want" ]] || fail "the installed ostrevo-calc.exe r2 5 240 printed:"$'\n'"$got"

"$wine" msiexec /x "$(windows_path "$msi")" /qn || fail "msiexec /x exited $?"

# What the uninstall left behind. Windows Installer's own cache folder stays
# (empty: the cached package and the icon copy are gone); nothing of ours may.
left=$(LC_ALL=C comm -13 <(echo "$before") <(prefix_files))
echo "Left in drive C: after the uninstall: ${left:-nothing}"
[[ -z $left || $left == "./windows/Installer" ]] || fail "the uninstall left files behind:"$'\n'"$left"
# The registry is written to the prefix once the server has stopped.
"$wineserver" -w
remaining=$(grep -n -i -e ostrevo -e "${product//[{\}]/}" -e "$packed" "$WINEPREFIX"/*.reg || true)
echo "Left in the registry: ${remaining:-nothing}"
[[ -z $remaining ]] || fail "the uninstall left registry entries behind"
echo "PASS: installed, ran and uninstalled cleanly under $("$wine" --version)"
