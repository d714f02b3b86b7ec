#!/usr/bin/env bash
# Start-up bench of the Windows window program under Wine: the time from
# launching ostrevo.exe until its main window is mapped on a private X server,
# beside the time Wine needs to start and end a console program that does
# nothing but look at the windows (ostrevo-probe count), which is Wine's own
# floor. Medians of alternating runs after a warm-up, on the end-to-end
# test's Wine desktop with the Wine server kept up, as a desktop session has
# it. A figure, not a test: Wine's start-up is not Windows', so it says how
# the program compares, not how fast it is.
# Usage: bench/win/startup.sh [build dir] [runs]   (defaults build-mingw, 15;
# needs ostrevo_win and ostrevo_probe built there: tools/cross_windows.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=${1:-build-mingw}
runs=${2:-15}
exe=$root/$build/win/ostrevo.exe
probe=$root/$build/tests/win/ostrevo-probe.exe
source tests/win/wine_session.sh
wine_session_start
"$wine" wineboot </dev/null >/dev/null 2>&1

now_ms() { echo $(($(date +%s%N) / 1000000)); }
window_ms() {
    local start pid
    start=$(now_ms)
    "$wine" "$exe" </dev/null &
    pid=$!
    # xdotool's own --sync looks only every half second.
    until xdotool search --onlyvisible --name '^Ostrevo$' >/dev/null 2>&1; do sleep 0.01; done
    echo $(($(now_ms) - start))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    # The next launch must not find this copy still going.
    while xdotool search --onlyvisible --name '^Ostrevo$' >/dev/null 2>&1; do sleep 0.05; done
}
floor_ms() {
    local start
    start=$(now_ms)
    "$wine" "$probe" count </dev/null >/dev/null
    echo $(($(now_ms) - start))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

window_ms >/dev/null
floor_ms >/dev/null
windows=() floors=()
for _ in $(seq "$runs"); do
    windows+=("$(window_ms)")
    floors+=("$(floor_ms)")
done
echo "ostrevo.exe, start to window: median $(printf '%s\n' "${windows[@]}" | median) ms" \
    "(runs: ${windows[*]})"
echo "Wine's floor, a console program's start and end: median" \
    "$(printf '%s\n' "${floors[@]}" | median) ms (runs: ${floors[*]})"
