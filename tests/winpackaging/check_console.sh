#!/usr/bin/env bash
# ostrevo-calc.exe in a Windows console whose code page cannot show Cyrillic
# (437, the US OEM page), and with Cyrillic and "µ" arguments.
#
# Wine gives a program started from a Unix terminal a real console: its
# conhost keeps the console's text as UTF-16 and draws it on the terminal in
# the Unix character set. So `script` (a pseudo-terminal) records what the
# console shows: text written with WriteConsoleW arrives whole whatever the
# code page, while UTF-8 bytes written to a 437 console come out as
# mojibake. What Wine cannot show is the glyphs of a real console
# window: whether its font has Cyrillic is a matter of the font, not of the
# program.
# Usage: check_console.sh <ostrevo-calc.exe> <work folder>
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool script bsdutils
require_tool perl perl-base
calc=$1
wine_prefix "$2"
cp "$calc" "$WINEPREFIX/drive_c/ostrevo-calc.exe"

# The redirected output: UTF-8 bytes, lines ending in CR LF.
piped=$("$wine" 'C:\ostrevo-calc.exe' r2 5 240) || fail "ostrevo-calc.exe r2 5 240 exited $?"
[[ $piped == *$'Точное значение\r\nR2 = 720,00 Ом\r\n'* ]] ||
    fail "the redirected output is not UTF-8 with CR LF:"$'\n'"$(od -c <<<"$piped" | head)"

# Arguments arrive as typed: a Cyrillic one comes back intact in the error
# (through the ANSI code page, 1251 here, it would reach the program as bytes
# that are not UTF-8), and "µ" means micro as "u" does.
error=$("$wine" 'C:\ostrevo-calc.exe' r2 5 240Ом 2>&1 | tr -d '\r') && fail "r2 5 240Ом was accepted"
[[ $error == "'240Ом' is not a valid floating point value." ]] || fail "r2 5 240Ом printed: $error"
micro=$("$wine" 'C:\ostrevo-calc.exe' --language en pair 5 --r1 240 --iadj 50µ --count 1) || fail "--iadj 50µ was refused"
ascii=$("$wine" 'C:\ostrevo-calc.exe' --language en pair 5 --r1 240 --iadj 50u --count 1)
[[ $micro == "$ascii" && $micro == *"Iadj 50 µA"* ]] || fail "--iadj 50µ printed:"$'\n'"$micro"

# What a console switched to code page 437 shows of a cmd command line. The
# terminal's control sequences are taken out; Wine's conhost moves the cursor
# over blanks instead of writing them. chcp's answer ("Active code page: 437",
# in the user's language) confirms the switch and is dropped.
in_437_console() { # <cmd command line>
    local shown
    shown=$(script -qec "\"$wine\" cmd /c 'chcp 437 & $1'" /dev/null </dev/null |
        perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g') || true
    [[ $shown == *": 437"$'\n'* ]] || fail "the console did not switch to 437:"$'\n'"$shown"
    echo "${shown#*$'\n'}"
}

# The second run writes its Cyrillic error to the console through stderr.
console=$(in_437_console 'C:\ostrevo-calc.exe r2 5 240 & C:\ostrevo-calc.exe r2 5 240Ом')
want=${piped//$'\r'/}$'\n'$error
[[ $console == "$want" ]] || fail "the 437 console shows:"$'\n'"$console"$'\n'"instead of:"$'\n'"$want"

# A long list crosses the program's 4 KiB output buffer inside a character
# (the Russian user's "Ом" takes two bytes a letter); the halves must still meet on
# the console.
long='pair 5 --series E192 --count 200'
console_long=$(in_437_console "C:\\ostrevo-calc.exe $long")
# shellcheck disable=SC2086 # the words of $long are the arguments
piped_long=$("$wine" 'C:\ostrevo-calc.exe' $long | tr -d '\r')
[[ $console_long == "$piped_long" && $piped_long == *Ом* ]] ||
    fail "the 437 console shows the long list differently:"$'\n'"$(diff <(echo "$piped_long") <(echo "$console_long"))"
echo "In a console with code page 437:"
echo "$console"
echo "(and the $(wc -l <<<"$console_long") lines of $long)"
echo "PASS: Cyrillic in a 437 console, UTF-8 when redirected, Unicode arguments intact"
