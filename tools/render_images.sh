#!/usr/bin/env bash
# Renders the committed PNG and ICO files in res/ from their SVG sources.
# Run it after editing res/circuit.svg or res/icon.svg and commit the results;
# the build itself never renders, so it needs neither librsvg nor icoutils.
# Needs: rsvg-convert (librsvg2-bin), icotool (icoutils).
set -euo pipefail
cd "$(dirname "$0")/../res"

for tool in rsvg-convert icotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "render_images.sh: $tool is missing; run: tools/deps.sh test" >&2
        exit 1
    fi
done

# rsvg-convert writes 8-bit RGBA PNGs and keeps the transparent background.
render() { # <svg> <width> <height> <png>
    rsvg-convert --width "$2" --height "$3" --format png --output "$4" "$1"
}

# The windows show each circuit unscaled at 421 x 237 and pick the @2x file
# from 150 % up: the main circuit (the reference across R1), the feedback
# pin's (across R2) and the negative regulator's.
circuits=(circuit circuit_feedback circuit_negative)
for circuit in "${circuits[@]}"; do
    render "$circuit.svg" 421 237 "$circuit.png"
    render "$circuit.svg" 842 474 "$circuit@2x.png"
    # Black lines and their anti-aliased edges are fewer than 256 colours:
    # as a palette the same pixels decode in half the work, which the main
    # window pays at every start at 100 %. The 2x files stay RGBA, the form
    # the Windows program's scaler takes at 150 %.
    python3 ../tools/png_palette.py "$circuit.png"
done

mkdir -p icons
sizes=(16 32 48 64 128 256)
icons=()
for size in "${sizes[@]}"; do
    render icon.svg "$size" "$size" "icons/ostrevo-$size.png"
    icons+=("icons/ostrevo-$size.png")
done

# The page's icons, at the two sizes browsers ask a web app manifest for
# (the home screen's and the splash screen's); not part of the ICO.
web_sizes=(192 512)
for size in "${web_sizes[@]}"; do
    render icon.svg "$size" "$size" "icons/ostrevo-$size.png"
done

# The 256 px entry is stored as PNG inside the ICO (as Windows Vista and later
# expect); the smaller ones as 32-bit BMP for old readers.
icotool --create --bit-depth=32 --output ostrevo.ico \
    "${icons[@]:0:5}" --raw="icons/ostrevo-256.png"

# rsvg-convert drops the alpha channel of a fully opaque picture; the icon's
# rounded corners keep it, and this check says so if an edit loses them.
status=0
check() { # <png> <width> <height> [<kind>]
    local want="PNG image data, $2 x $3, ${4:-8-bit/color RGBA}"
    if [[ $(file -b "$1") != "$want"* ]]; then
        echo "render_images.sh: $1 is not $want: $(file -b "$1")" >&2
        status=1
    fi
}
for circuit in "${circuits[@]}"; do
    check "$circuit.png" 421 237 "8-bit colormap"
    check "$circuit@2x.png" 842 474
done
for size in "${sizes[@]}" "${web_sizes[@]}"; do
    check "icons/ostrevo-$size.png" "$size" "$size"
done
icotool --list ostrevo.ico
exit $status
