#!/usr/bin/env bash
# End-to-end test of the Windows window program under Wine: ostrevo.exe runs
# on a private X server and is driven with real key presses and clicks
# (xdotool); what it shows is read back by tests/win/probe.cpp, which finds
# its windows by their private classes and reads the controls' texts.
# Usage: tests/win/e2e.sh [build dir]   (default build-mingw; needs ostrevo_win
# and ostrevo_probe built there, and the Wine prefix tools/cross_windows.sh made)
# Screenshots of the main window after the r2 calculation, of the About
# window and of the pair window land in <build>/screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=${1:-build-mingw}
exe=$root/$build/win/ostrevo.exe
probe_exe=$root/$build/tests/win/ostrevo-probe.exe
calc_exe=$root/$build/cli/ostrevo-calc.exe
shots=$root/$build/screenshots
# Room for the pair window at 200 %.
screen=3072x1920
# Every launch of this test shares one prefix (made once per run by
# tools/cross_windows.sh) and one temporary folder.
source tests/win/wine_session.sh
copy_pid=
mkdir -p "$shots"

# A Russian user, whose decimal separator is the comma. Wine takes its user
# locale and UI language from the C library's locale (LC_MESSAGES, LANG; not
# LANGUAGE), so the locales are compiled here if the system lacks them; an
# English user comes last.
locales=$root/$build/locale
for locale in ru_RU en_US; do
    if [[ ! -d $locales/$locale.UTF-8 ]]; then
        mkdir -p "$locales"
        localedef -i "$locale" -f UTF-8 "$locales/$locale.UTF-8"
    fi
done
export LOCPATH=$locales
for category in $(compgen -e | grep '^LC_' || true); do unset "$category"; done
export LANG=ru_RU.UTF-8

wine_session_start

passes=0 failures=0
check() { # <what> <expected> <actual>
    if [[ $2 == "$3" ]]; then
        echo "ok: $1"
        passes=$((passes + 1))
    else
        echo "FAILED: $1"
        diff <(echo "$2") <(echo "$3") | sed 's/^/    /' || true
        failures=$((failures + 1))
    fi
}
probe() { "$wine" "$probe_exe" "$@" </dev/null; }

# Control numbers, as in win/window_ids.h.
BtnCalc=100 EditOutputVoltage=101 EditR1Res=102 EditR2Res=103 MemoResult=104 ImgCircuit=116
RdGrpCalcTypeItem2=108 BtnAbout=109
# The pair window's: its inputs in the fields' order (the pair's, then the
# operating point's), the sentence beside each 60 further on, the table, the
# buttons, the verdicts' columns (check, typical, worst, limit, verdict).
CmbRegulator=400 EditVout=401 CmbSeries=402 EditR1=403 EditVrefRange=406 EditDividerRatio=411
EditCount=412 EditR2=413 EditVin=414 EditLoad=415 CmbPackage=417 EditResistorRating=422
Sentence=60
TblPairs=500 BtnCopy=501 BtnCopyCsv=502 ImgPairCircuit=503
# The parts: their selector, the parts bin's buttons and what it read.
CmbParts=505 BtnStockFile=506 BtnPreferFile=507 BtnDropPartsBin=508 LblPartsBin=509
EditMaxError=551
LblVerdictHeadings=510 LblVerdictColumns=520 LblVerdictNotes=530
# The statistics panel's: the window's field first, each field's sentence 20
# further on; its state, plot and figures.
EditStatWindow=600 StatSentence=20 LblStatStatus=630 LblStatFigures=632
BarColour=$((0x606C7A)) WorstCaseColour=$((0xC62828))
WorstCaseColumn=6
pair_size=1220x640
# Every control with a caption, in the order of the layout.
captioned=(105 106 107 108 110 111 112 113 114 115 100 109)
captions() { for id in "${captioned[@]}"; do probe text "$id"; done | paste -sd'|'; }

# Under load Wine may take seconds to deliver a click or a key, and the pair
# window answers a slow query on its worker thread, so no step trusts a fixed
# pause: each waits for the state it needs (a field focused, a text shown,
# the table's answer) and a check that reads changing state polls until it
# holds or the time is up, then compares what it read last.
patience=30
until_is() { # <expected> <command…>: what the command prints once it prints <expected>, or at the deadline
    local deadline=$((SECONDS + patience)) out
    while :; do
        out=$("${@:2}" 2>/dev/null) || true
        [[ $out == "$1" ]] && break
        ((SECONDS < deadline)) || break
        sleep 0.2
    done
    printf '%s\n' "$out"
}
waited() { # <what> <expected> <command…>: a check that the state comes to be <expected>
    check "$1" "$2" "$(until_is "$2" "${@:3}")"
}
ensure() { # <what> <expected> <command…>: a step's state, reported only when it never comes
    local got
    got=$(until_is "$2" "${@:3}")
    [[ $got == "$2" ]] || check "$1" "$2" "$got"
}
click_at() { # <"x y">
    xdotool mousemove ${1% *} ${1#* } click 1
}
click() { # <control of the main window>
    click_at "$(probe point "$1")"
}
main_focus() { # <input of the main window>: clicked, and the keyboard there
    click "$1"
    ensure "a click on control $1 takes the keyboard there" "$1" probe focus
}
typed() { # <text>: real key presses into the focused control
    xdotool type --delay 60 -- "$1"
}
key() { # <key name>
    xdotool key "$1"
}
main_type() { # <input> <text> [<text shown>]: typed into the field, and shown there
    main_focus "$1"
    typed "$2"
    ensure "'$2' typed into control $1" "${3:-$2}" probe text "$1"
}
clear_field() { # <input of the main window>
    main_focus "$1"
    key End
    for _ in $(seq 12); do xdotool key BackSpace; done
    ensure "control $1 emptied" "" probe text "$1"
}
pair_click() { # <control of the pair window>
    click_at "$(probe pair-point "$1")"
}
pair_focus() { # <control of the pair window>: clicked, and the keyboard there
    pair_click "$1"
    ensure "a click on control $1 takes the keyboard there" "$1" probe pair-focus
}
pair_tab() { # <key> <control>: the key that moves the keyboard to the control, and it there
    key "$1"
    ensure "$1 takes the keyboard to control $2" "$2" probe pair-focus
}
pair_clear() { # <input of the pair window>: select what it holds and delete it
    pair_focus "$1"
    key End
    key shift+Home
    key BackSpace
    ensure "control $1 emptied" "" probe pair-text "$1"
}
pair_type() { # <input> <text> [<text shown>]: typed into the field, and shown there
    pair_focus "$1"
    typed "$2"
    ensure "'$2' typed into control $1" "${3:-$2}" probe pair-text "$1"
}
pair_set() { # <input> <text> [<text shown>]: what the field held replaced
    pair_clear "$1"
    pair_type "$@"
}
regulator_shown() { # the first <n> characters of the chosen regulator
    local regulator
    regulator=$(probe pair-text $CmbRegulator)
    printf '%s\n' "${regulator:0:$1}"
}
choose_regulator() { # <key> <first characters of the entry it leads to>
    pair_focus $EditVout
    pair_tab shift+Tab $CmbRegulator
    key "$1"
    ensure "$1 chooses the regulator $2…" "$2" regulator_shown ${#2}
}
copied() { # <key>: the clipboard once the key has copied into it
    probe empty-clipboard
    key "$1"
    local deadline=$((SECONDS + 10)) text
    while :; do
        text=$(probe clipboard)
        [[ -n $text || $SECONDS -ge $deadline ]] && break
        sleep 0.2
    done
    printf '%s\n' "$text"
}
# ostrevo-calc.exe's standard output, told the language and separator.
calc() { # <language> <separator> <arguments…>
    "$wine" "$calc_exe" --language "$1" --decimal-separator "$2" "${@:3}" </dev/null | tr -d '\r'
}
# The command line's table as the clipboard holds it: from the headings on,
# each line's cells (two blanks or more apart) joined by tabs.
as_text() {
    sed -n '/^ *R1  *R2  /,$p' | sed -E 's/^ +//; s/ +$//; s/ {2,}/\t/g'
}
# The command line's checks of an operating point, the heading and a line a
# check, their cells joined by "|"; the cells left empty drop out.
as_verdicts() {
    sed -n '2,9p' | sed -E 's/^ +//; s/ +$//; s/ {2,}/|/g'
}
# The same from the window's five columns of verdicts.
verdict_rows() {
    local column files=()
    for column in 0 1 2 3 4; do
        probe pair-text $((LblVerdictHeadings + column)) >"$work/verdict-$column"
        probe pair-text $((LblVerdictColumns + column)) >>"$work/verdict-$column"
        files+=("$work/verdict-$column")
    done
    paste -d'|' "${files[@]}" | sed -E 's/\|+/|/g; s/^\|//; s/\|$//'
}
# What the checks leave out and how they decided: the lines after the table.
as_notes() {
    sed '1,9d'
}
# The lowest output of each row of a copied table, as plain numbers.
worst_lows() {
    sed '1d' | cut -f7 | sed -E 's/ \.\. .*//; s/,/./'
}
# The table's rows as the user sees them: every row selected, copied.
copy_all_rows() {
    pair_focus $TblPairs
    key ctrl+a
    ensure "Ctrl+A selects every row" "$(probe rows 0)" probe selected
    copied ctrl+c
}
# The first row as Enter in a field chooses it, copied.
copy_first_row() {
    pair_focus $EditVout
    key Return
    ensure "Enter takes the keyboard to the table, one row chosen" "$TblPairs 1" table_state
    copied ctrl+c
}
table_state() { # the control with the keyboard and the rows selected
    echo "$(probe pair-focus) $(probe selected)"
}
# What the table must hold before it is copied: the count field's text and
# as many rows as the command line's table has below its headings.
table_holds() { # <count field> <table as text>
    waited "before copying: the count field and the rows" "$1 $(($(wc -l <<<"$2") - 1))" \
        pair_count_rows
}
pair_count_rows() { echo "$(probe pair-text $EditCount) $(probe rows 0)"; }

screenshot() { # <exact window title> <file>
    # Each window's own X window: on this X server, without a compositor, the
    # root's picture shows a process's later windows black.
    local window
    window=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
    xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$2"
}
end_copy() { # the running copy killed, and its windows gone with it
    kill -KILL "$copy_pid" 2>/dev/null || true
    wait "$copy_pid" 2>/dev/null || true
    ensure "the killed copy's windows are gone" "0 0" window_counts
}
window_counts() { echo "$(probe count) $(probe pair-count)"; }
wait_gone() { # <pid> <deadline in seconds since the epoch>
    while ((SECONDS < $2)); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$1" 2>/dev/null
}

# --- The first copy: title and client size at 96 DPI.
"$wine" "$exe" &
copy_pid=$!
check "title and client size" $'title=Ostrevo\nclient=708x360' "$(probe main)"
check "the captions" "Тип расчета|Uout = 1,25*(1+R2/R1)|R1 = R2/(Uout/1,25-1)|R2 = (Uout/1,25-1)*R1|\
Выходное напряжение|В|Сопротивление R1|Ом|Сопротивление R2|Ом|Рассчитать|О программе" "$(captions)"
check "every caption fits" "fits" "$(probe fits)"
check "the circuit picture at 1x" "421x237" "$(probe size $ImgCircuit)"

# --- r2 mode, 5 and 240, Calculate.
click $RdGrpCalcTypeItem2
waited "choosing r2 disables R2" "0" probe enabled $EditR2Res
waited "and enables the voltage" "1" probe enabled $EditOutputVoltage
main_type $EditOutputVoltage 5
main_type $EditR1Res 240
click $BtnCalc
waited "r2 5 240" "Расчет сопротивления R2 по Vout и R1

Точное значение
R2 = 720,00 Ом
Стандартное значение
R2 = 750 Ом" probe text $MemoResult
screenshot Ostrevo "$shots/windows-main-r2.png"

# --- Tab walks the tab order from the Calculate button, past the disabled R2
# field, into the chosen mode item and round again.
expected=($BtnCalc $EditOutputVoltage $EditR1Res $MemoResult $RdGrpCalcTypeItem2 $BtnAbout $BtnCalc)
order=$(until_is "${expected[0]}" probe focus)
for next in "${expected[@]:1}"; do
    xdotool key Tab
    order+=" $(until_is "$next" probe focus)"
done
check "tab order" "${expected[*]}" "$order"

# --- The key filter: letters are swallowed, "." and "," type the comma.
clear_field $EditR1Res
typed "abc2.2xyz,7"
waited "letters swallowed, separators made commas" "2,2,7" probe text $EditR1Res
click $BtnCalc
check "a text that is no number: the general error box" \
    $'Ostrevo\n\'2,2,7\' is not a valid floating point value.' "$(probe box)"
key Return
waited "the results stay empty" "" probe text $MemoResult

# --- An empty input: the warning notice, the results box emptied.
clear_field $EditR1Res
click $BtnCalc
box=$(probe box)
check "empty input: the notice's caption" "Внимание" "${box%%$'\n'*}"
key Return
waited "the notice closes with Enter" "0" probe boxes
waited "the results stay empty after a notice" "" probe text $MemoResult

# --- About: opens over the main window, closes with Escape.
click $BtnAbout
check "About: title and client size" $'title=О программе\nclient=437x112' "$(probe about)"
check "About: the lines fit" "fits" "$(probe fits about)"
screenshot "О программе" "$shots/windows-about.png"
key Escape
if probe no-about >/dev/null; then
    check "Escape closes About" closed closed
else
    check "Escape closes About" closed open
fi

# --- A second launch hands over and ends: the first copy comes back from the
# taskbar, in front.
probe minimize
iconic() { local state; state=$(probe state); echo "${state%% *}"; }
waited "the first copy is minimized" "iconic=1" iconic
set +e
timeout 60 "$wine" "$exe" </dev/null
second=$?
set -e
check "a second launch exits 0" "0" "$second"
waited "the first copy is restored and in front" "iconic=0 foreground=1" probe state
check "one copy runs" "1" "$(probe count)"

# --- A copy that crashes does not block the next launch.
end_copy
"$wine" "$exe" &
copy_pid=$!
check "after a crash a new launch opens its window" $'title=Ostrevo\nclient=708x360' "$(probe main)"
end_copy

# --- Ten launches at once leave one copy; the nine others exit 0.
racers=()
for i in $(seq 10); do
    "$wine" "$exe" </dev/null &
    racers+=($!)
done
probe main >/dev/null
ended=0 running=()
deadline=$((SECONDS + 40))
for pid in "${racers[@]}"; do
    if wait_gone "$pid" $deadline; then
        wait "$pid" && ended=$((ended + 1))
    else
        running+=("$pid")
    fi
done
check "ten racing launches: nine end with 0" "9" "$ended"
check "and one copy runs" "1 1" "${#running[@]} $(probe count)"
for pid in "${running[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done
ensure "the racing copies' windows are gone" "0 0" window_counts

# --- The menu bar and the pair window. The form keeps its client area under
# the bar, which lies in the window's frame; the pair window is made on first
# use and opens with the form's voltage and R1.
"$wine" "$exe" &
copy_pid=$!
check "with the menu bar: title and client size" $'title=Ostrevo\nclient=708x360' "$(probe main)"
check "the menu bar lies in the frame" "menu bar in the frame: yes" "$(probe frame)"
check "no pair window before it is asked for" "0" "$(probe pair-count)"
click $RdGrpCalcTypeItem2
main_type $EditOutputVoltage 5
main_type $EditR1Res 240
key ctrl+p
check "Ctrl+P opens the pair window" $'title=Подбор пар\nclient='"$pair_size" "$(probe pair)"
check "prefilled: voltage, series, R1, count" "5|E24|240|5" \
    "$(probe pair-text $EditVout)|$(probe pair-text $CmbSeries)|$(probe pair-text $EditR1)|$(probe pair-text $EditCount)"
waited "the voltage has the focus" "$EditVout" probe pair-focus
custom=$(probe pair-text $CmbRegulator)
check "every label and button caption fits" "fits" "$(probe pair-fits)"
check "the circuit at 1x" "421x237" "$(probe pair-size $ImgPairCircuit)"
waited "the answer as it opens" "5" probe rows 0
key Return
waited "Enter takes the keyboard to the table, its first row chosen" "$TblPairs 1" table_state
check "the first row is the command line's, with the headings" \
    "$(calc ru , pair 5 --r1 240 --count 1 | as_text)" "$(copied ctrl+c)"

# Tab walks the fields in their order, the pair's, the parts and the parts
# bin's buttons (clearing greyed without a file), and the operating
# point's, past the divider ratio that custom hides, then the table, the
# buttons, and round.
pair_focus $EditVout
expected=($(seq $CmbRegulator $((EditDividerRatio - 1))) $EditCount $CmbParts $BtnStockFile
    $BtnPreferFile $(seq $EditR2 $EditResistorRating) $TblPairs $BtnCopy $BtnCopyCsv $CmbRegulator)
xdotool key shift+Tab
order=$(until_is "${expected[0]}" probe pair-focus)
for next in "${expected[@]:1}"; do
    xdotool key Tab
    order+=" $(until_is "$next" probe pair-focus)"
done
check "pair window: tab order" "${expected[*]}" "$order"

# The series chosen from the keyboard: the table follows at once.
pair_focus $EditVout
pair_tab Tab $CmbSeries
key Down
key Down
waited "the series is now E96" "E96" probe pair-text $CmbSeries
expected=$(calc ru , pair 5 --r1 240 --series E96 | as_text)
table_holds 5 "$expected"
waited "Ctrl+A selects every row, Ctrl+C copies them: the command line's E96 table" \
    "$expected" copy_all_rows
check "every row selected" "5" "$(probe selected)"

# A refusal stands beside its field, in the command line's words, and
# empties the table.
pair_set $EditVrefRange "1,3..1,2"
waited "a reversed range is refused beside the field" "Vref: MIN больше MAX" \
    probe pair-text $((EditVrefRange + Sentence))
waited "and the table is empty" "0" probe rows 0
pair_clear $EditVrefRange
waited "the refusal goes with the text" "" probe pair-text $((EditVrefRange + Sentence))

# Each field's key filter: a resistor takes the engineering letters and the
# separator for '.', a count digits alone; other keys are swallowed.
pair_clear $EditR1
typed "0.24kq"
waited "R1: '.' types the comma, k is kept, q swallowed" "0,24k" probe pair-text $EditR1
pair_clear $EditCount
typed "5.k"
waited "the count takes digits alone" "5" probe pair-text $EditCount
pair_set $EditR1 240

# A regulator from the keyboard: the entry after custom is adj-1v25, with its
# description; the table is the command line's with that model.
pair_focus $EditVout
key shift+Tab
waited "the regulator selector comes before the voltage" "$CmbRegulator" probe pair-focus
key Down
waited "adj-1v25 chosen, with its description" "adj-1v25: " regulator_shown 10
waited "adj-1v25, E96, R1 240: the first row is the command line's" \
    "$(calc ru , pair 5 --series E96 --r1 240 --regulator adj-1v25 --count 1 | as_text)" \
    copy_first_row

# The statistics' page, third: the boards built with the pair the operating
# point checks, here the table's first row. A window the wrong way round is
# refused beside its field, with no figures; a valid one gives the command
# line's yield for the same pair and seed, and the distribution is drawn;
# the next row chosen gives that row's.
key ctrl+Next
key ctrl+Next
waited "Ctrl+Page Down twice: the statistics' page" "1" probe pair-visible $EditStatWindow
pair_type $EditStatWindow "6..4"
stat_refusal() { echo "$(probe pair-text $((EditStatWindow + StatSentence)))|$(probe pair-text $LblStatFigures)"; }
waited "a reversed window is refused beside its field, no figures shown" \
    "Окно Vout: в диапазоне '6..4' нижняя граница выше верхней|" stat_refusal
pair_set $EditStatWindow "4,75..5,25"
rows=$(calc ru , pair 5 --series E96 --r1 240 --regulator adj-1v25 --count 2 | as_text)
yield_line() { # <R2>: the command line's yield of the pair in the window
    calc ru , yield --r1 240 --r2 "$1" --regulator adj-1v25 --spec 4,75..5,25 |
        grep '^Годных' | sed -E 's/ {2,}/: /'
}
stat_shown() { echo "$(probe pair-text $LblStatFigures | head -n 1 | tr -d '\r')"; }
first_r2=$(sed -n 2p <<<"$rows" | cut -f2 | sed 's/ Ом$//')
waited "the first row's yield is the command line's for the same pair and seed" \
    "$(yield_line "$first_r2")" stat_shown
check "the refusal went with its text" "" "$(probe pair-text $((EditStatWindow + StatSentence)))"
waited "the distribution drawn: its bars' grey and the worst case's red on the screen" "1 1" \
    window_colours "Подбор пар" $BarColour $WorstCaseColour
screenshot "Подбор пар" "$shots/windows-pair-statistics.png"
key Return
waited "Enter takes the keyboard to the table" "$TblPairs" probe pair-focus
key Down
second_r2=$(sed -n 3p <<<"$rows" | cut -f2 | sed 's/ Ом$//')
waited "the second row chosen: its own yield, the command line's" \
    "$(yield_line "$second_r2")" stat_shown
check "and the panel names its pair" "R1 240 Ом, R2 $second_r2 Ом" \
    "$(probe pair-text $LblStatStatus | cut -d: -f1)"
key ctrl+Next
waited "Ctrl+Page Down: round to the operating point's page" "1" probe pair-visible $EditVin

# The operating point of R1 240, R2 720 at 12 V in, 1 A out, in TO-220: the
# window's verdicts and notes are the command line's check, which fails on
# the junction's temperature.
pair_type $EditR2 720
pair_type $EditVin 12
pair_type $EditLoad 1
key Tab
key Tab
waited "the package selector follows the ambient" "$CmbPackage" probe pair-focus
key Down
waited "TO-220 chosen" "TO-220" probe pair-text $CmbPackage
checked=$(calc ru , check --r1 240 --r2 720 --vin 12 --load 1 --regulator adj-1v25 \
    --package TO-220 || true)
waited "the verdicts are the command line's check" "$(as_verdicts <<<"$checked")" verdict_rows
check "the junction fails" "Температура Tj|не проходит" \
    "$(paste -d'|' "$work/verdict-0" "$work/verdict-4" | grep '^Температура Tj')"
check "the notes are the command line's" "$(as_notes <<<"$checked")" \
    "$(probe pair-text $LblVerdictNotes)"
check "no refusal beside the point's fields" "||" \
    "$(probe pair-text $((EditR2 + Sentence)))|$(probe pair-text $((EditVin + Sentence)))|$(probe pair-text $((EditLoad + Sentence)))"
screenshot "Подбор пар" "$shots/windows-pair.png"

# A refusal beside the point's field: a load range the wrong way round.
pair_set $EditLoad "2..1"
load_refused() {
    [[ -n $(probe pair-text $((EditLoad + Sentence))) && -z $(probe pair-text $LblVerdictColumns) ]] &&
        echo refused
}
waited "a reversed load range is refused beside its field, no verdicts shown" "refused" load_refused
pair_set $EditLoad 1

# neg-1v25 takes a negative voltage: the key filter lets the minus through,
# nothing is refused, and the first row is the command line's.
pair_focus $EditVout
pair_tab shift+Tab $CmbRegulator
key Down
key Down
waited "neg-1v25 chosen" "neg-1v25: " regulator_shown 10
pair_clear $EditVout
typed "-12"
waited "the minus typed" "-12" probe pair-text $EditVout
waited "-12 V is not refused" "" probe pair-text $((EditVout + Sentence))
waited "neg-1v25 at -12 V: the first row is the command line's" \
    "$(calc ru , pair -12 --series E96 --r1 240 --regulator neg-1v25 --count 1 | as_text)" \
    copy_first_row
screenshot "Подбор пар" "$shots/windows-pair-negative.png"

# Back to custom and 5 V; the point's fields emptied.
choose_regulator Home "$custom"
for field in $EditR2 $EditVin $EditLoad; do pair_clear $field; done
pair_set $EditVout 5

# A KiCad list file through the common Open dialog, the selector's last
# entry: its first regulator is chosen and the table is the command line's
# with the same file; a malformed one is refused beside the selector in the
# command line's words, and the regulator chosen before stays.
cat >"$work/mine.pcbcalc" <<'PCBCALC'
(datafile (version 2) (date "2026-12-16") (tool "test")
  (regulators
    (regulator "MyAdj" (reg_vref 1.24) (reg_iadj 40) (reg_type 3terminal))))
PCBCALC
cat >"$work/bad.pcbcalc" <<'PCBCALC'
(datafile (version 2)
  (regulators
    (regulator "X" (reg_vref 1,25) (reg_type normal))))
PCBCALC
open_dialogs() { xdotool search --onlyvisible --name "^Открыть файл списка\$" 2>/dev/null | wc -l; }
open_list_file() { # <file in the test's folder>
    pair_focus $EditVout
    pair_tab shift+Tab $CmbRegulator
    key End
    # The dialog gives its file name field the keyboard before it reads a
    # key, and keys wait in the queue until then.
    ensure "the last entry opens the Open dialog" 1 open_dialogs
    typed "$("$wine" winepath -w "$work/$1" 2>/dev/null | tr -d '\r')"
    key Return
    ensure "the Open dialog closes" 0 open_dialogs
}
open_list_file mine.pcbcalc
waited "the file's first regulator is chosen" "MyAdj (" regulator_shown 7
expected=$(cd "$work" && calc ru , pair 5 --series E96 --r1 240 --regulators mine.pcbcalc \
    --regulator MyAdj | as_text)
table_holds 5 "$expected"
waited "its table is the command line's with the same file" "$expected" copy_all_rows
open_list_file bad.pcbcalc
refused=$(cd "$work" && "$wine" "$calc_exe" --language ru --decimal-separator , pair 5 \
    --regulators bad.pcbcalc --regulator X 2>&1 >/dev/null </dev/null | tr -d '\r' || true)
waited "a malformed file: where and why beside the selector" "${refused#ostrevo-calc: }" \
    probe pair-text $((CmbRegulator + Sentence))
check "and the regulator chosen before stays" "MyAdj (" "$(regulator_shown 7)"
choose_regulator Home "$custom"

# Three resistors, chosen after the count in the tab order: the table is
# the command line's --parts 3, and a row whose R2 is two resistors shows
# them in the circuit picture, in line or side by side.
parts_focus() {
    pair_focus $EditCount
    pair_tab Tab $CmbParts
}
parts_focus
key Down
waited "Down chooses three resistors" "3" probe pair-text $CmbParts
three=$(calc ru , pair 5 --series E96 --r1 240 --parts 3 | as_text)
waited "three resistors: the table is the command line's" "$three" copy_all_rows
doubled=$(awk -F'\t' 'NR > 1 && $2 ~ /( \+ |∥)/ { print NR - 1; exit }' <<<"$three")
check "a row of the command line's has R2 of two resistors" yes "$([[ -n $doubled ]] && echo yes)"
drawn=$(awk -F'\t' -v row=$((doubled + 1)) 'NR == row { print ($2 ~ /∥/) ? "1 2" : "2 1" }' <<<"$three")
choose_row() { # <row, from 1>: it alone chosen
    pair_focus $TblPairs
    key Home
    for _ in $(seq $(($1 - 1))); do key Down; done
    ensure "one row chosen" 1 probe selected
}
key ctrl+Next
waited "Ctrl+Page Down: the circuit's page" "1" probe pair-visible $ImgPairCircuit
legs() { # the picture's R1 and R2
    local place
    place=$(probe pair-pixels $ImgPairCircuit)
    echo "$(picture_leg "Подбор пар" "$place" R1 96)|$(picture_leg "Подбор пар" "$place" R2 96)"
}
choose_row "$doubled"
waited "row $doubled: R1 one resistor, R2 two, drawn as the row has them" "1 1|$drawn" legs
screenshot "Подбор пар" "$shots/windows-pair-parts.png"
key ctrl+Prior
waited "Ctrl+Page Up: back to the operating point's page" "1" probe pair-visible $EditVin

# A stock file through the common Open dialog: its name and how many values
# it gave beside the button, the series greyed, the table the command
# line's with the same file. A file with no value is refused there in the
# command line's words and nothing is searched; clearing it brings the
# series' table back.
stock_dialogs() { xdotool search --onlyvisible --name "^Только из файла\$" 2>/dev/null | wc -l; }
open_stock_file() { # <file>
    parts_focus
    pair_tab Tab $BtnStockFile
    key space
    ensure "the button opens the Open dialog" 1 stock_dialogs
    typed "$("$wine" winepath -w "$1" 2>/dev/null | tr -d '\r')"
    key Return
    ensure "the Open dialog closes" 0 stock_dialogs
}
bins=$root/tests/design/parts_bins
open_stock_file "$bins/stock.txt"
# The fixture's ten values; a line of it is no resistance.
waited "the file's name and its count beside the button" "stock.txt: значений — 10, только они" \
    probe pair-text $LblPartsBin
check "the series greyed" 0 "$(probe pair-enabled $CmbSeries)"
stocked=$(cd "$bins" && calc ru , pair 5 --r1 240 --stock stock.txt --parts 3 | as_text)
waited "the table is the command line's with the same file" "$stocked" copy_all_rows
printf '# nothing here\nfoo\n2k2x\n' >"$work/none.txt"
open_stock_file "$work/none.txt"
refused=$(cd "$work" && "$wine" "$calc_exe" --language ru --decimal-separator , pair 5 \
    --stock none.txt 2>&1 >/dev/null </dev/null | tr -d '\r' | tail -n 1 || true)
waited "a file with no value: refused beside the button" "${refused#ostrevo-calc: }" \
    probe pair-text $LblPartsBin
waited "and nothing searched" 0 probe rows 0
check "the series no longer greyed" 1 "$(probe pair-enabled $CmbSeries)"
pair_tab Tab $BtnPreferFile
pair_tab Tab $BtnDropPartsBin
key space
waited "cleared: nothing beside the button" "" probe pair-text $LblPartsBin
check "the keyboard back on the stock file's button" "$BtnStockFile" "$(probe pair-focus)"
waited "the series' table again" "$three" copy_all_rows

# Preferred values from a KiCad schematic: its name and count beside the
# button, the bound of the rows they rank shown beside the parts, and the
# table with the values each row adds to the bill as its last column.
prefer_dialogs() { xdotool search --onlyvisible --name "^Предпочитать из файла\$" 2>/dev/null | wc -l; }
parts_focus
pair_tab Tab $BtnStockFile
pair_tab Tab $BtnPreferFile
key space
ensure "the button opens the Open dialog" 1 prefer_dialogs
typed "$("$wine" winepath -w "$bins/board.kicad_sch" 2>/dev/null | tr -d '\r')"
key Return
ensure "the Open dialog closes" 0 prefer_dialogs
waited "the schematic's name and its count beside the button" \
    "board.kicad_sch: значений — 3, в первую очередь" probe pair-text $LblPartsBin
check "the bound shown beside the parts" 1 "$(probe pair-visible $EditMaxError)"
last_heading() { copy_all_rows | head -n 1 | awk -F'\t' '{ print $NF }'; }
waited "the table's last column: the new values" "Новые номиналы" last_heading
parts_focus
pair_tab Tab $EditMaxError
pair_tab Tab $BtnStockFile
pair_tab Tab $BtnPreferFile
pair_tab Tab $BtnDropPartsBin
key space
waited "cleared: nothing beside the button" "" probe pair-text $LblPartsBin
check "the bound hidden" 0 "$(probe pair-visible $EditMaxError)"
parts_focus
key Up
waited "Up: back to two resistors" "2" probe pair-text $CmbParts

# Sorting by the worst case orders the rows by their exact lowest output,
# then back the other way. At 10 V the lows cross from 9 to 10, where the
# texts' order ("10,1" before "9,9") and the numbers' part.
pair_focus $EditVout
pair_tab Tab $CmbSeries
key Up
key Up
waited "back to E24" "E24" probe pair-text $CmbSeries
pair_clear $EditR1
pair_set $EditVout 10
pair_set $EditCount 60
waited "60 rows" "60" probe rows 0
ranked=$(calc ru , pair 10 --series E24 --count 60 | as_text)
lows=$(echo "$ranked" | worst_lows)
check "the lows cross 10 V" "yes yes" \
    "$(grep -q '^9\.' <<<"$lows" && echo yes) $(grep -q '^10\.' <<<"$lows" && echo yes)"
click_at "$(probe heading $WorstCaseColumn)"
ascending=$(copy_all_rows)
check "the worst-case heading sorts the rows by their lowest output" "sorted" \
    "$(worst_lows <<<"$ascending" | sort -g -c 2>&1 && echo sorted)"
check "the same rows as the engine's rank" "$(sort <<<"$ranked")" "$(sort <<<"$ascending")"
click_at "$(probe heading $WorstCaseColumn)"
check "a second click turns the order round" "sorted" \
    "$(copy_all_rows | worst_lows | sort -g -r -c 2>&1 && echo sorted)"

# "Copy as CSV": the command line's csv, byte for byte, in the engine's rank
# whatever the sorting.
probe empty-clipboard
pair_click $BtnCopyCsv
csv_copied() { [[ -n $(probe clipboard) ]] && echo yes; }
ensure "Copy as CSV fills the clipboard" yes csv_copied
probe clipboard >"$work/window.csv"
calc ru , pair 10 --series E24 --count 60 --format csv >"$work/cli.csv"
if [[ -s $work/cli.csv ]] && cmp -s "$work/cli.csv" "$work/window.csv"; then
    check "Copy as CSV is the command line's csv" same same
else
    check "Copy as CSV is the command line's csv" "$(cat "$work/cli.csv")" "$(cat "$work/window.csv")"
fi

# Escape closes; the menu opens it again from the keyboard (Alt, Enter on
# "Расчет", Enter on its first item), with what was typed kept; a second
# request brings the one window to the front.
key Escape
if probe no-pair >/dev/null; then
    check "Escape closes the pair window" closed closed
else
    check "Escape closes the pair window" closed open
fi
key alt
key Return
key Return
check "Alt, Enter, Enter opens it again" $'title=Подбор пар\nclient='"$pair_size" "$(probe pair)"
check "keeping the fields the main window does not hold" "60" "$(probe pair-text $EditCount)"
click_at "$(probe caption)"
waited "the main window's title bar brings it in front" "0" probe pair-front
key ctrl+p
pair_front_count() { echo "$(probe pair-front) $(probe pair-count)"; }
waited "Ctrl+P again brings the one pair window to the front" "1 1" pair_front_count
key Escape
probe no-pair >/dev/null || true

# About from the menu: Alt, to "Справка", Enter, Enter; Escape closes it.
click_at "$(probe caption)"
key alt
key Right
key Return
key Return
check "About from the menu" $'title=О программе\nclient=437x112' "$(probe about)"
key Escape
probe no-about >/dev/null || true

# "Выход", the last item of "Расчет", ends the program, the pair window with it.
key alt
key Return
key Up
key Return
if wait_gone "$copy_pid" $((SECONDS + 20)); then
    set +e
    wait "$copy_pid"
    status=$?
    set -e
    check "Exit from the menu ends the program with 0" "0" "$status"
else
    check "Exit from the menu ends the program with 0" "0" "still running"
    kill -KILL "$copy_pid"
    wait "$copy_pid" 2>/dev/null || true
fi
ensure "the program's windows are gone" "0 0" window_counts

# --- An English user: every caption, a result, a notice, About; the captions
# fit the same rectangles. Wine takes the UI language from LANG; the number
# format comes from the prefix's registry, which may still hold the Russian
# comma: Windows keeps the two apart. The key filter shows which separator
# the window took, and the results must use that one.
LANG=en_US.UTF-8 "$wine" "$exe" &
copy_pid=$!
check "English: title and client size" $'title=Ostrevo\nclient=708x360' "$(probe main)"
check "English: the captions" "Calculation type|Vout = 1.25*(1+R2/R1)|R1 = R2/(Vout/1.25-1)|\
R2 = (Vout/1.25-1)*R1|Output voltage|V|Resistance R1|Ω|Resistance R2|Ω|Calculate|About" "$(captions)"
check "English: every caption fits" "fits" "$(probe fits)"
click $RdGrpCalcTypeItem2
main_focus $EditOutputVoltage
typed 5.0
voltage_typed() { local text; text=$(probe text $EditOutputVoltage); ((${#text} == 3)) && echo typed; }
ensure "English: 5.0 typed" typed voltage_typed
voltage=$(probe text $EditOutputVoltage)
separator=${voltage:1:1}
main_type $EditR1Res 240
click $BtnCalc
waited "English: r2 5 240" "Resistance R2 from Vout and R1

Exact value
R2 = 720${separator}00 Ω
Standard value
R2 = 750 Ω" probe text $MemoResult
screenshot Ostrevo "$shots/windows-main-r2-en.png"
clear_field $EditR1Res
click $BtnCalc
check "English: the notice" $'Warning\nNot all parameters entered (Vout, R1)' "$(probe box)"
key Return
click $BtnAbout
check "English: About" $'title=About\nclient=437x112' "$(probe about)"
check "English: About's lines fit" "fits" "$(probe fits about)"
screenshot "About" "$shots/windows-about-en.png"
key Escape
# The menu's access keys in English: Alt+C, F opens the pair window; Alt+H,
# A the About.
probe no-about >/dev/null || true
clear_field $EditR1Res
main_type $EditR1Res 240
key alt+c
key f
check "English: Alt+C, F opens the pair window" $'title=Find pairs\nclient='"$pair_size" "$(probe pair)"
check "English: every label and button caption fits" "fits" "$(probe pair-fits)"
check "English: no sign of the texts is drawn as a box" "no boxes|no boxes" \
    "$(probe glyphs)|$(probe pair-glyphs)"
check "English: the pair window lies within the screen" "inside" "$(probe pair-inside)"
waited "English: the first row is the command line's" \
    "$(calc en "$separator" pair 5 --r1 240 --count 1 | as_text)" copy_first_row
# adj-1v25 and an operating point, the pair the table's first row: the
# English verdicts are the command line's too.
choose_regulator Down "adj-1v25: "
pair_type $EditVin 12
pair_type $EditLoad "0${separator}5"
first=$(calc en "$separator" pair 5 --r1 240 --regulator adj-1v25 --count 1 | as_text)
waited "English: adj-1v25's first row is the command line's" "$first" copy_first_row
r2=$(sed -n 2p <<<"$first" | cut -f2 | sed 's/ Ω$//')
checked=$(calc en "$separator" check --r1 240 --r2 "$r2" --vin 12 --load "0${separator}5" \
    --regulator adj-1v25 || true)
waited "English: the verdicts of the first row are the command line's" \
    "$(as_verdicts <<<"$checked")" verdict_rows
screenshot "Find pairs" "$shots/windows-pair-en.png"
# The statistics of the same pair in English, the window left at its ±5 %.
key ctrl+Prior
waited "English: Ctrl+Page Up turns to the statistics' page" "1" probe pair-visible $EditStatWindow
stat_english() { probe pair-text $LblStatFigures | head -n 1 | tr -d '\r'; }
waited "English: the yield is the command line's for the pair and ±5 % of 5 V" \
    "$(calc en "$separator" yield --r1 240 --r2 "$r2" --regulator adj-1v25 --vout 5 --spec 5% |
        grep '^Yield' | sed -E 's/ {2,}/: /')" stat_english
screenshot "Find pairs" "$shots/windows-pair-statistics-en.png"
key ctrl+Next
key Escape
probe no-pair >/dev/null || true
click_at "$(probe caption)"
key alt+h
key a
check "English: Alt+H, A opens About" $'title=About\nclient=437x112' "$(probe about)"
key Escape
end_copy

# --- --language overrides the user's language.
LANG=en_US.UTF-8 "$wine" "$exe" --language ru &
copy_pid=$!
probe main >/dev/null
check "--language ru under an English locale" "Рассчитать|О программе" \
    "$(probe text $BtnCalc)|$(probe text $BtnAbout)"
end_copy
# A wrong value: a box says why (there is no console), and the exit is 64.
"$wine" "$exe" --language=de </dev/null &
copy_pid=$!
deadline=$((SECONDS + 30))
while kill -0 "$copy_pid" 2>/dev/null && ((SECONDS < deadline)); do
    if xdotool search --onlyvisible --name '^Ostrevo$' >/dev/null 2>&1; then
        sleep 0.3
        xdotool key Return
    fi
    sleep 0.5
done
kill -KILL "$copy_pid" 2>/dev/null || true # still up: the check below fails
set +e
wait "$copy_pid"
status=$?
set -e
check "--language de: exit status 64" "64" "$status"

# --- At 150 % and 200 % the windows keep their layout in 96-DPI units:
# everything half as large again or twice as large, the pictures from their
# 2x drawing, the form's client area under the menu bar as designed.
for scale in "144 150 1062x540 632x356 1830x960" "192 200 1416x720 842x474 2440x1280"; do
    read -r dpi percent form picture pair <<<"$scale"
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    "$wine" "$exe" </dev/null &
    copy_pid=$!
    check "at $percent %: client size" $'title=Ostrevo\nclient='"$form" "$(probe main)"
    check "at $percent %: the circuit picture" "$picture" "$(probe size $ImgCircuit)"
    click $RdGrpCalcTypeItem2
    main_type $EditOutputVoltage 5
    key ctrl+p
    check "at $percent %: the pair window" $'title=Подбор пар\nclient='"$pair" "$(probe pair)"
    check "at $percent %: its circuit" "$picture" "$(probe pair-size $ImgPairCircuit)"
    waited "at $percent %: its answer" "5" probe rows 0
    end_copy
done
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1

echo "window: $passes passed, $failures failed"
((failures == 0))
