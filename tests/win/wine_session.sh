# Sourced by tests/win/e2e.sh, tests/win/pair_window_screens.sh and bench/win/startup.sh: a Wine session on a
# private X server. Needs root and build set; sets wine and wineserver, work
# (a private folder, removed on exit), WINEPREFIX (the build's prefix, which
# tools/cross_windows.sh made, shared by every launch) and TMPDIR. After
# wine_session_start, DISPLAY is the private server's, Wine draws a desktop of
# its own there (title bars, activation and z-order handled as Windows does,
# no window manager), and the Wine server is up.
wine=$(command -v wine || echo /usr/lib/wine/wine64)
# The screen, and Wine's desktop on it: a caller may ask for a larger one
# (a window at 200 % needs twice the room).
screen=${screen:-1280x1024}
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
work=$(mktemp -d)
xvfb_pid=
wine_session_end() {
    "$wineserver" -k 2>/dev/null || true
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap wine_session_end EXIT

export WINEPREFIX=${WINEPREFIX:-$root/$build/wine-prefix} WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" TMPDIR=$work/tmp
mkdir -p "$TMPDIR"

wine_session_start() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
    export DISPLAY=:$(<"$work/display")

    # Wine's own fonts (Tahoma, and Marlett for the title bar buttons) live
    # outside the prefix, where this Wine does not look; Verdana, which
    # Windows has, is drawn in Tahoma, its narrower sibling. The screen is at
    # 96 DPI (100 %) until a test says otherwise.
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    ln -sf /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    cat >"$work/settings.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="$screen"

[HKEY_CURRENT_USER\Control Panel\Desktop]
"LogPixels"=dword:00000060

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Verdana"="Tahoma"
REG
    "$wineserver" -k 2>/dev/null || true
    "$wine" regedit /S "$work/settings.reg"
    "$wineserver" -w
    # Kept up between launches, as a desktop session has it.
    "$wineserver" -p 300
}

# Whether a window shows each colour (0xRRGGBB), as the X server has its
# pixels: "1" or "0" for each, blank-separated. The probe cannot read them:
# under Wine another process's window reads back black.
window_colours() { # <exact window title> <colour…>
    local window histogram colour
    window=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
    histogram=$(xwd -id "$window" -silent | xwdtopnm 2>/dev/null | ppmhist -noheader)
    for colour in "${@:2}"; do
        awk -v r=$((colour >> 16 & 255)) -v g=$((colour >> 8 & 255)) -v b=$((colour & 255)) \
            '$1 == r && $2 == g && $3 == b { found = 1 } END { print found ? 1 : 0 }' \
            <<<"$histogram"
    done | paste -sd' '
}

# How a circuit picture on the screen draws a leg of the divider, read from
# the X server's pixels: the resistors met going down the leg's wire, and the
# most met side by side on one row. "1 1" is one resistor, "2 1" two in
# series, "1 2" two in parallel. A row is a resistor's where its ink reaches
# wider than the wire (2 units) or is in more than one piece; resistors are
# told apart by 4 units of plain wire between them. The picture's geometry is its 96-DPI one
# (res/circuit*.svg: the resistors' column at x 262, R1 between the arrow and
# the junction, R2 between the junction and the ground) scaled to the DPI.
picture_leg() { # <exact window title> <"left top width height" of the picture on the screen> <R1|R2> <dpi>
    local window geometry left top width height
    window=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
    read -r left top width height <<<"$2"
    # Where the window lies on the screen, as xwininfo reads it (xdotool's
    # geometry counts a reparented window's offset twice).
    geometry=$(xwininfo -id "$window")
    left=$((left - $(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")))
    top=$((top - $(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")))
    xwd -id "$window" -silent | xwdtopnm 2>/dev/null |
        pnmcut -left "$left" -top "$top" -width "$width" -height "$height" | ppmtopgm |
        pnmtoplainpnm | tr -s ' \n' '\n\n' | awk -v leg="$3" -v scale="$4/96" '
        BEGIN { split(scale, s, "/"); k = s[1] / s[2] }
        NR == 2 { w = $1 } NR == 3 { h = $1 } NR <= 4 { next }
        { pixel[NR - 5] = $1 }
        END {
            first = int((leg == "R1" ? 63 : 146) * k + 0.5); last = int((leg == "R1" ? 134 : 210) * k + 0.5)
            from = int(249 * k + 0.5); to = int(277 * k + 0.5); wire = int(2 * k + 0.5) + 1
            apart = int(4 * k + 0.5); plain = apart
            for (y = first; y <= last; ++y) {
                left = to; right = from; runs = 0; before = 0
                for (x = from; x < to; ++x) {
                    ink = pixel[y * w + x] < 128
                    runs += ink && !before; before = ink
                    if (ink && x < left) left = x
                    if (ink) right = x
                }
                wide = right - left + 1 > wire || runs > 1
                groups += wide && plain >= apart
                plain = wide ? 0 : plain + 1
                if (runs > most) most = runs
            }
            print groups " " most
        }'
}
