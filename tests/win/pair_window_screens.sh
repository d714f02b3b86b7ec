#!/usr/bin/env bash
# The pair window on small screens, under Wine on a private X server: on a
# 1366 x 768 screen at 100 % and on a 1920 x 1080 one at 150 % it opens with
# its whole frame on the work area, draws every character of its texts,
# grows with its frame (the table taking what it gains) and turns its panels'
# pages with Ctrl+Page Down and Ctrl+Page Up. Driven with real key presses
# (xdotool) and read back by tests/win/probe.cpp.
# Usage: tests/win/pair_window_screens.sh [build dir]   (default build-mingw;
# needs ostrevo_win and ostrevo_probe built there, and the Wine prefix that
# tools/cross_windows.sh made)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=${1:-build-mingw}

# One Wine session per screen: Wine's desktop takes its size as it starts.
if [[ -z ${OSTREVO_SCREEN:-} ]]; then
    status=0
    for setup in "1366x768 96" "1920x1080 144"; do
        OSTREVO_SCREEN=$setup "$0" "$build" || status=1
    done
    exit $status
fi
read -r screen dpi <<<"$OSTREVO_SCREEN"
exe=$root/$build/win/ostrevo.exe
probe_exe=$root/$build/tests/win/ostrevo-probe.exe
source tests/win/wine_session.sh

# An English user: the labels carry Ω and θ.
locales=$root/$build/locale
if [[ ! -d $locales/en_US.UTF-8 ]]; then
    mkdir -p "$locales"
    localedef -i en_US -f UTF-8 "$locales/en_US.UTF-8"
fi
export LOCPATH=$locales
for category in $(compgen -e | grep '^LC_' || true); do unset "$category"; done
export LANG=en_US.UTF-8

wine_session_start
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1

passes=0 failures=0
check() { # <what> <expected> <actual>
    if [[ $2 == "$3" ]]; then
        echo "ok: $screen at $dpi DPI: $1"
        passes=$((passes + 1))
    else
        echo "FAILED: $screen at $dpi DPI: $1"
        diff <(echo "$2") <(echo "$3") | sed 's/^/    /' || true
        failures=$((failures + 1))
    fi
}
probe() { "$wine" "$probe_exe" "$@" </dev/null; }
key() { # <key name>
    xdotool key "$1"
    sleep 0.3
}
# Control numbers, as in win/window_ids.h.
EditOutputVoltage=101 EditVin=414 TblPairs=500 ImgPairCircuit=503 LblVerdictNotes=530
EditStatWindow=600 LblStatFigures=632 BarColour=$((0x606C7A)) WorstCaseColour=$((0xC62828))

"$wine" "$exe" </dev/null &
program=$!
probe main >/dev/null
point=$(probe point $EditOutputVoltage)
xdotool mousemove ${point% *} ${point#* } click 1
sleep 0.3
xdotool type --delay 60 5
key ctrl+p
title=$(probe pair | head -n 1)
check "Ctrl+P opens the pair window" "title=Find pairs" "$title"
check "its frame lies on the work area" inside "$(probe pair-inside)"
check "every label and button caption fits" fits "$(probe pair-fits)"
check "every character has its glyph" "no boxes" "$(probe pair-glyphs)"
probe rows >/dev/null

# Smaller, then larger again by 120 x 80 pixels, within the screen: the
# table takes all the window gains, the notes the height.
size() { # <control>: width and height
    probe pair-size "$1" | tr x ' '
}
# Only at 96 DPI: at 144 the probe, which is not DPI-aware, moves the frame
# through Wine's scaling, and the window lands on its minimum size whatever
# it is asked (seen with 60 x 40 as with 120 x 80); the layout that gives the
# table what the window gains is the same code at every scale.
if ((dpi == 96)); then
    # The window lays itself out on its own thread, later under load: each step
    # waits for the table to change size (up to 30 s) rather than for a fixed time.
    resized() { # <the table's size before>
        local deadline=$((SECONDS + 30))
        while [[ $(probe pair-size $TblPairs) == "$1" ]] && ((SECONDS < deadline)); do
            sleep 0.2
        done
    }
    before=$(probe pair-size $TblPairs)
    probe pair-grow -120 -80
    resized "$before"
    read -r table_width table_height <<<"$(size $TblPairs)"
    read -r notes_width notes_height <<<"$(size $LblVerdictNotes)"
    before=$(probe pair-size $TblPairs)
    probe pair-grow 120 80
    resized "$before"
    check "the table takes the width and the height the window gains" \
        "$((table_width + 120))x$((table_height + 80))" "$(probe pair-size $TblPairs)"
    check "the notes take the height" "${notes_width}x$((notes_height + 80))" \
        "$(probe pair-size $LblVerdictNotes)"
fi

# The form's first mode computes the voltage, so its field took no key: the
# voltage goes into the pair window's, which has had the keyboard since it
# opened, for rows in the table and boards on the statistics' page. (Not
# before the resizing: a table of rows narrower than its columns gains a
# scroll bar, which the table's size would count.)
xdotool type --delay 60 5
probe rows >/dev/null

# The panels' pages from the keyboard, the focus in a field.
pages() {
    echo "$(probe pair-visible $EditVin) $(probe pair-visible $ImgPairCircuit)" \
        "$(probe pair-visible $EditStatWindow)"
}
pages_become() { # <expected>: the pages' state once it is that, or after 30 s
    local deadline=$((SECONDS + 30)) now
    while now=$(pages); [[ $now != "$1" ]] && ((SECONDS < deadline)); do sleep 0.2; done
    echo "$now"
}
check "the operating point's page first" "1 0 0" "$(pages_become "1 0 0")"
key ctrl+Next
check "Ctrl+Page Down: the circuit's page" "0 1 0" "$(pages_become "0 1 0")"
key ctrl+Next
check "Ctrl+Page Down again: the statistics' page" "0 0 1" "$(pages_become "0 0 1")"
# The first row's boards drawn at this scale: figures beside the plot, its
# bars and the worst case on the screen.
drawn() {
    [[ -n $(probe pair-text $LblStatFigures) ]] &&
        window_colours "Find pairs" $BarColour $WorstCaseColour
}
deadline=$((SECONDS + 30))
while [[ $(drawn) != "1 1" ]] && ((SECONDS < deadline)); do sleep 0.2; done
check "the statistics' figures, the plot's bars and its worst case drawn" "1 1" "$(drawn)"
key ctrl+Prior
key ctrl+Prior
check "Ctrl+Page Up twice: back to the operating point's" "1 0 0" "$(pages_become "1 0 0")"

# Three resistors a divider: the keyboard walks from the voltage to the
# parts selector, Down chooses 3; going down the table, a row with a doubled
# leg is drawn with its two resistors at this scale.
CmbParts=505
for _ in $(seq 20); do
    [[ $(probe pair-focus) == "$CmbParts" ]] && break
    key Tab
done
key Down
check "Tab reaches the parts selector, Down chooses 3" "$CmbParts 3" \
    "$(probe pair-focus) $(probe pair-text $CmbParts)"
probe rows >/dev/null
key ctrl+Next
check "Ctrl+Page Down: the circuit's page" "0 1 0" "$(pages_become "0 1 0")"
point=$(probe pair-point $TblPairs)
xdotool mousemove ${point% *} ${point#* } click 1
key Home
legs() {
    local place
    place=$(probe pair-pixels $ImgPairCircuit)
    echo "$(picture_leg "Find pairs" "$place" R1 "$dpi")|$(picture_leg "Find pairs" "$place" R2 "$dpi")"
}
first=$(legs)
doubled=none
for _ in $(seq "$(probe rows)"); do
    now=$(legs)
    if [[ $now == *"2 1"* || $now == *"1 2"* ]]; then
        doubled=$now
        break
    fi
    key Down
    sleep 0.5
done
check "the first row drawn with one resistor a leg" "1 1|1 1" "$first"
check "a row of three resistors drawn with two in its doubled leg" yes \
    "$([[ $doubled == "1 1|2 1" || $doubled == "1 1|1 2" || $doubled == "2 1|1 1" || $doubled == "1 2|1 1" ]] && echo yes)"

kill -KILL "$program"
wait "$program" 2>/dev/null || true
echo "pair window on $screen at $dpi DPI: $passes passed, $failures failed"
((failures == 0))
