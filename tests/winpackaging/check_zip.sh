#!/usr/bin/env bash
# The portable zip: one folder named after the zip holding the programs, the
# licence and the readme, nothing else; the programs are the very files the
# MSI installs, and the texts have Windows line ends and the identity's name
# and version.
# Usage: check_zip.sh <zip> <msi or "none"> <version> <window program: yes|no> <work folder>
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool unzip unzip
require_tool wrestool icoutils
zip=$1 msi=$2 version=$3 publisher=$4 window=$5 work=$6
[[ -f $zip ]] || fail "$zip is missing: build the target windows-packages first"
[[ $(basename "$zip") == "ostrevo-$version-windows-x64.zip" ]] || fail "the zip is named $(basename "$zip")"
folder=ostrevo-$version-windows-x64

want=("$folder/LICENSE.txt" "$folder/README.txt" "$folder/ostrevo-calc.exe")
[[ $window == yes ]] && want+=("$folder/ostrevo.exe")
got=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[[ $got == "$(printf '%s\n' "${want[@]}" | LC_ALL=C sort)" ]] ||
    fail "the zip holds:"$'\n'"$got"$'\n'"instead of:"$'\n'"$(printf '%s\n' "${want[@]}")"
unzip -tq "$zip" >/dev/null || fail "the zip does not test clean"

rm -rf "$work"
mkdir -p "$work"
unzip -q "$zip" -d "$work/zip"
for text in LICENSE.txt README.txt; do
    file=$work/zip/$folder/$text
    # Every line ends in CR LF, for Notepad and friends.
    [[ $(grep -c $'\r$' "$file") == $(wc -l <"$file") && $(wc -l <"$file") -gt 0 ]] ||
        fail "$text does not have Windows line ends"
done
grep -q "^Ostrevo $version for 64-bit Windows" "$work/zip/$folder/README.txt" ||
    fail "README.txt does not name Ostrevo $version"
cmp -s <(tr -d '\r' <"$work/zip/$folder/LICENSE.txt") "$(dirname "$0")/../../LICENSE" ||
    fail "LICENSE.txt is not the project's LICENSE"

# Explorer's properties page (and a signing tool) read these strings.
for program in "${want[@]}"; do
    [[ $program == *.exe ]] || continue
    record=$(wrestool -x --raw -t16 "$work/zip/$program" | strings -el | paste -sd' ')
    for field in "CompanyName $publisher" "FileVersion $version" "ProductName Ostrevo" \
        "ProductVersion $version" "OriginalFilename $(basename "$program")"; do
        [[ $record == *"$field"* ]] || fail "$(basename "$program")'s version record lacks '$field': $record"
    done
done

# The zip and the installer ship the same programs and licence.
if [[ $msi != none ]]; then
    require_tool msiextract msitools
    (cd "$work" && msiextract -C msi "$msi" >/dev/null)
    shipped=$(find "$work/msi" -type f -printf '%f\n' | LC_ALL=C sort)
    for file in $shipped; do
        cmp -s "$work/zip/$folder/$file" "$(find "$work/msi" -type f -name "$file")" ||
            fail "$file differs between the zip and the MSI"
    done
    [[ $(wc -l <<<"$shipped") == $((${#want[@]} - 1)) ]] ||
        fail "the MSI ships other files than the zip (less its readme): $shipped"
fi
echo "PASS: the zip holds $(wc -l <<<"$got") files in $folder/, the same programs as the MSI"
