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
