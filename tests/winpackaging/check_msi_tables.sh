#!/usr/bin/env bash
# Reads the installer's tables back with msitools: what Windows Installer will
# lay out (files, folder, shortcut), what Add/Remove Programs will show, the
# upgrade code and the major upgrade, and that nothing runs but the standard
# actions.
# Usage: check_msi_tables.sh <msi> <staged files folder> <version> <upgrade code>
#                            <product code> <publisher> <site> <window program: yes|no>
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool msiinfo msitools
msi=$1 stage=$2 version=$3 upgrade={$4} product={$5} publisher=$6 site=$7 window=$8
[[ -f $msi ]] || fail "$msi is missing: build the target windows-packages first"

# A table's rows, tab-separated, without msiinfo's three header lines.
rows() {
    msiinfo export "$msi" "$1" | tail -n +4 | tr -d '\r' | LC_ALL=C sort
}
expect_rows() { # <table> <what it proves> <expected rows...>
    local table=$1 why=$2
    shift 2
    local want
    want=$(printf '%s\n' "$@" | LC_ALL=C sort)
    [[ $(rows "$table") == "$want" ]] ||
        fail "$table: $why"$'\n'"expected:"$'\n'"$want"$'\n'"found:"$'\n'"$(rows "$table")"
}
expect_row() { # <table> <what it proves> <row>
    rows "$1" | grep -qxF -- "$3" || fail "$1: $2 (no row '$3')"$'\n'"$(rows "$1")"
}
tab=$'\t'

suminfo=$(msiinfo suminfo "$msi")
for line in "Template: x64;1033" "Author: $publisher" "Subject: Ostrevo $version"; do
    grep -qxF "$line" <<<"$suminfo" || fail "summary information lacks '$line':"$'\n'"$suminfo"
done

# The identity, and a per-machine install (ALLUSERS=1).
for row in "ProductName${tab}Ostrevo" "ProductVersion${tab}$version" \
    "Manufacturer${tab}$publisher" "UpgradeCode${tab}$upgrade" "ProductCode${tab}$product" \
    "ALLUSERS${tab}1" "ARPPRODUCTICON${tab}ostrevo.ico" "ARPURLINFOABOUT${tab}$site"; do
    expect_row Property "the identity or the Add/Remove Programs entry is wrong" "$row"
done
[[ $(rows Icon) == "ostrevo.ico${tab}"* ]] || fail "Icon: the icon ostrevo.ico is not stored"

# Major upgrade: older versions of the same upgrade code are found and removed
# before the files go in; a newer one already installed stops the install.
expect_rows Upgrade "older versions are not replaced, or newer ones not detected" \
    "$upgrade${tab}${tab}$version${tab}${tab}1${tab}${tab}WIX_UPGRADE_DETECTED" \
    "$upgrade${tab}$version${tab}${tab}${tab}2${tab}${tab}WIX_DOWNGRADE_DETECTED"
expect_row InstallExecuteSequence "the older version is not removed" "RemoveExistingProducts${tab}${tab}1401"
expect_row LaunchCondition "a downgrade is not refused" \
    "NOT WIX_DOWNGRADE_DETECTED${tab}A newer version of Ostrevo is already installed."

# Nothing of our own runs during install or uninstall.
expect_rows CustomAction "the installer has custom actions"
expect_rows Binary "the installer carries programs of its own"

# Program Files\Ostrevo (the 64-bit one) holds the programs and the licence,
# each its own 64-bit component; the sizes are those of the staged files.
expect_row Directory "the install folder is not Program Files\\Ostrevo" \
    "INSTALLDIR${tab}ProgramFiles64Folder${tab}Ostrevo"
size() { stat -c %s "$stage/$1"; }
files=("ostrevo_calc.exe${tab}CommandLine${tab}OSTREV~1.EXE|ostrevo-calc.exe${tab}$(size ostrevo-calc.exe)${tab}${tab}${tab}512${tab}"
    "LICENSE.txt${tab}Licence${tab}LICENSE.txt${tab}$(size LICENSE.txt)${tab}${tab}${tab}512${tab}")
components=("CommandLine${tab}{E2F27BA5-908D-4231-98A9-97502FBCEBAC}${tab}INSTALLDIR${tab}256${tab}${tab}ostrevo_calc.exe"
    "Licence${tab}{E5B1ACCB-D627-416D-9993-79804920CD52}${tab}INSTALLDIR${tab}256${tab}${tab}LICENSE.txt")
if [[ $window == yes ]]; then
    files+=("ostrevo.exe${tab}WindowProgram${tab}ostrevo.exe${tab}$(size ostrevo.exe)${tab}${tab}${tab}512${tab}")
    components+=("WindowProgram${tab}{653E87E5-1600-49E2-B90A-55F00C3552D1}${tab}INSTALLDIR${tab}256${tab}${tab}ostrevo.exe"
        "StartMenuShortcut${tab}{D1FDB4AC-399A-403D-8B7B-ABDEC9B769E9}${tab}ProgramMenuFolder${tab}260${tab}${tab}"*)
fi
# The sequence numbers follow wixl's order; compare the rows without them.
[[ $(rows File | sed 's/[0-9]*$//') == "$(printf '%s\n' "${files[@]}" | LC_ALL=C sort)" ]] ||
    fail "File: the files are not the programs and the licence at their staged sizes:"$'\n'"$(rows File)"
for c in "${components[@]}"; do
    rows Component | grep -q -- "^${c//|/\\|}" || fail "Component: no '$c':"$'\n'"$(rows Component)"
done
[[ $(rows Component | wc -l) == "${#components[@]}" ]] ||
    fail "Component: more components than the files and the shortcut"

if [[ $window == yes ]]; then
    # A Start-menu shortcut "Ostrevo" to the window program with the icon,
    # kept by a per-machine registry value.
    shortcut=$(rows Shortcut)
    [[ $shortcut == "StartMenuShortcut${tab}ProgramMenuFolder${tab}Ostrevo${tab}StartMenuShortcut${tab}[INSTALLDIR]ostrevo.exe${tab}${tab}"*"${tab}ostrevo.ico${tab}"*"${tab}INSTALLDIR${tab}"* ]] ||
        fail "Shortcut: not 'Ostrevo' in the Start menu to ostrevo.exe with the icon:"$'\n'"$shortcut"
    # Columns after the generated id: root (2: HKLM), key, name, value, component.
    [[ $(rows Registry | cut -f2-) == "2${tab}Software\\Ostrevo${tab}StartMenuShortcut${tab}#1${tab}StartMenuShortcut" ]] ||
        fail "Registry: the shortcut's key path is not one HKLM value:"$'\n'"$(rows Registry)"
else
    expect_rows Shortcut "a shortcut without the window program"
    expect_rows Registry "registry values without the window program"
fi
echo "PASS: the MSI's tables hold the files, folder, shortcut, identity and upgrade rules"
