#!/usr/bin/env bash
# Every icon in the installed hicolor theme has the size its folder names, the
# scalable one is an SVG, and the Windows icon holds the six sizes at 32 bits.
# Usage: check_icon_sizes.sh <staging root> <ico file>
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool file file
stage=$1 ico=$2

theme=$stage/usr/share/icons/hicolor
count=0
while IFS= read -r -d '' png; do
    folder=$(basename "$(dirname "$(dirname "$png")")") # <w>x<h>/apps/<name>
    [[ $folder =~ ^([0-9]+)x([0-9]+)$ ]] || fail "$png is not in a <size>x<size> folder"
    want="PNG image data, ${BASH_REMATCH[1]} x ${BASH_REMATCH[2]},"
    got=$(file -b "$png")
    [[ $got == "$want"* ]] || fail "$png: $got (folder says ${folder})"
    count=$((count + 1))
done < <(find "$theme" -name '*.png' -print0)
((count == 6)) || fail "$count PNG icons installed, expected 6"

svg=$(find "$theme/scalable" -type f)
[[ $(file -b "$svg") == *SVG* ]] || fail "$svg is not an SVG: $(file -b "$svg")"

# The ICO directory: 6 bytes of header (reserved, type 1, count), then one
# 16-byte entry per image: width, height (0 means 256), colours, reserved,
# planes (2 bytes), bits per pixel (2 bytes), size, offset.
read -r reserved type n < <(od -An -tu2 -N6 "$ico")
((reserved == 0 && type == 1)) || fail "$ico is not an icon file"
sizes=()
for ((i = 0; i < n; i++)); do
    read -r w h < <(od -An -tu1 -j $((6 + 16 * i)) -N2 "$ico")
    read -r bpp < <(od -An -tu2 -j $((6 + 16 * i + 6)) -N2 "$ico")
    ((w == 0)) && w=256
    ((h == 0)) && h=256
    ((w == h)) || fail "$ico entry $i is ${w}x${h}"
    ((bpp == 32)) || fail "$ico entry $i (${w} px) has $bpp bits per pixel"
    sizes+=("$w")
done
[[ ${sizes[*]} == "16 32 48 64 128 256" ]] || fail "$ico holds sizes ${sizes[*]}"
echo "ok: $count PNG icons, the SVG, and $ico with ${sizes[*]}"
