#!/usr/bin/env bash
# Takes the README's screenshots: starts the real program on a private X
# server, runs one calculation in each of the three modes with real mouse
# clicks and key presses, and saves the window after each as
# docs/main-vout.png, docs/main-r1.png and docs/main-r2.png; then opens the
# pair window with Ctrl+P, chooses the adj-1v25 regulator, types an input of
# 12 V and a load of 1 A in a TO-220 package, picks the second pair and
# saves docs/pair.png with its verdicts; types R2 = 715 beside them, turns
# to the board statistics' page and saves docs/pair-statistics.png with
# that pair's histogram; and opens the About window and saves
# docs/about.png.
# Usage: tools/screenshot.sh [ru|en]: the window in Russian under a Russian
# locale (the default, the names above), or in English under an American one
# (docs/main-vout-en.png, ..., docs/pair-en.png, docs/pair-statistics-en.png,
# docs/about-en.png).
# Needs xvfb, xdotool, xwd (x11-apps) and netpbm: tools/deps.sh test.
# BUILD_DIR picks the build tree (default build), OUT_DIR the output (docs).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
out=${OUT_DIR:-docs}

on_display=
if [[ ${1:-} == --on-display ]]; then
    on_display=1
    shift
fi
language=${1:-ru}
case $language in
ru) locale=ru_RU.UTF-8 suffix= ;;
en) locale=en_US.UTF-8 suffix=-en ;;
*)
    echo "screenshot.sh: the language is ru or en, not '$language'" >&2
    exit 64
    ;;
esac

if [[ -z $on_display ]]; then
    for tool in xvfb-run xdotool xwd xwdtopnm pnmtopng; do
        if ! command -v "$tool" >/dev/null; then
            echo "screenshot.sh: $tool is missing; run: tools/deps.sh test" >&2
            exit 1
        fi
    done
    if [[ ! -f $build/CMakeCache.txt ]]; then
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
    fi
    cmake --build "$build" --target app
    exec xvfb-run --auto-servernum --server-args="-screen 0 1440x900x24 -nolisten tcp" \
        "$0" --on-display "$language"
fi

# From here on we run on the private X server, which has no window manager:
# windows have no frame and the keyboard follows the pointer.
mkdir -p "$out"
runtime=$(mktemp -d)
program_pid=
cleanup() {
    if [[ -n $program_pid ]]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT

# The user's locale chooses the language and the separator (a comma for
# Russian, a point for English); Qt reads it from the environment even where
# the C library lacks it.
env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$locale" QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$runtime" "$build/app/ostrevo" &
program_pid=$!

main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ostrevo$' | head -n 1)
if [[ -z $main ]]; then
    echo "screenshot.sh: the main window did not appear" >&2
    exit 1
fi
sleep 0.5

# The form sits under the menu bar, 360 px high: the rest of the window is
# the bar, whatever its height in the toolkit's font.
height=$(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p')
top=$((height - 360))

# Points inside the controls, from the form's fixed layout (form pixels).
click() { # <x> <y>
    xdotool mousemove --window "$main" "$1" $(($2 + top)) click 1
    sleep 0.1
}
mode() { # <item 0..2>: the selector's items sit 28 px apart
    click 60 $((42 + 28 * $1))
}
field() { # <top of the field> <text>: replaces the field's text
    click 622 $(($1 + 13))
    xdotool key End
    xdotool key --repeat 12 BackSpace
    xdotool type --delay 30 "$2"
}
voltage() { field 21 "$1"; }
r1() { field 51 "$1"; }
r2() { field 81 "$1"; }
calculate() {
    click 490 335
    # Rest the pointer on the picture, where it lights up nothing.
    xdotool mousemove --window "$main" 200 $((250 + top))
    sleep 0.5
}
grab() { # <window> <file>
    xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng >"$2"
    echo "$2: $(file -b "$2")"
}

mode 0
r1 240
r2 720
calculate
grab "$main" "$out/main-vout$suffix.png"

mode 1
voltage 12
r2 2000
calculate
grab "$main" "$out/main-r1$suffix.png"

mode 2
voltage 5
r1 240
calculate
grab "$main" "$out/main-r2$suffix.png"

# The pair window, where the program has one: Ctrl+P with 5 V and R1 = 240,
# the regulator and the operating point typed, then the second pair chosen
# with the keys, its values on the picture and its verdicts beside it.
xdotool key ctrl+p
pair=
for _ in $(seq 50); do
    pair=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main" | head -n 1 || true)
    [[ -n $pair ]] && break
    sleep 0.1
done
if [[ -n $pair ]]; then
    sleep 0.5
    # The keyboard follows the pointer here.
    xdotool mousemove --window "$pair" 1 1
    # From the voltage back to the regulator, then down the fields and the
    # pages' tabs to the input, the load and the package (the divider ratio
    # is hidden for it).
    xdotool key shift+Tab
    xdotool type --delay 30 "adj-1v25:"
    xdotool key --delay 20 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
    xdotool type --delay 30 "12"
    xdotool key Tab
    xdotool type --delay 30 "1"
    xdotool key Tab Tab
    xdotool type --delay 30 "TO"
    # Enter in a field takes the user to the first pair.
    xdotool key shift+Tab Return Down
    sleep 0.5
    grab "$pair" "$out/pair$suffix.png"
    # Back from the pairs to R2 beside the verdicts, the issue's pair typed,
    # then the pages' tabs and the statistics' page with its window typed.
    xdotool key --delay 20 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
        shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
    xdotool type --delay 30 "715"
    xdotool key shift+Tab Right Tab
    xdotool type --delay 30 "4.75..5.25"
    sleep 1
    grab "$pair" "$out/pair-statistics$suffix.png"
    xdotool key Escape
    sleep 0.3
else
    echo "screenshot.sh: no pair window opened; $out/pair$suffix.png not taken" >&2
fi

# The About window, where the program has one: the next visible window of ours.
click 634 335
about=
for _ in $(seq 50); do
    about=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main" | head -n 1 || true)
    [[ -n $about ]] && break
    sleep 0.1
done
if [[ -n $about ]]; then
    sleep 0.5
    xdotool mousemove --window "$about" 1 1
    grab "$about" "$out/about$suffix.png"
else
    echo "screenshot.sh: no About window opened; $out/about$suffix.png not taken" >&2
fi
