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
require_tool script util-linux
require_tool perl perl-base
calc=$1
wine_prefix "$2"
cp "$calc" "$WINEPREFIX/drive_c/ostrevo-calc.exe"

# The redirected output: UTF-8 bytes, lines ending in CR LF.
piped=$("$wine" 'C:\ostrevo-calc.exe' r2 5 240) || fail "ostrevo-calc.exe r2 5 240 exited $?"
[[ $piped == *$'Точное значение\r\nR2 = 720.00 Ом\r\n'* ]] ||
    fail "the redirected output is not UTF-8 with CR LF:"$'\n'"$(od -c <<<"$piped" | head)"

# Arguments arrive as typed: a Cyrillic one comes back intact in the error
# (the ANSI code page would have made it '240??'), and "µ" means micro as "u" does.
error=$("$wine" 'C:\ostrevo-calc.exe' r2 5 240Ом 2>&1 | tr -d '\r') && fail "r2 5 240Ом was accepted"
[[ $error == "'240Ом' is not a valid floating point value." ]] || fail "r2 5 240Ом printed: $error"
micro=$("$wine" 'C:\ostrevo-calc.exe' pair 5 --r1 240 --iadj 50µ --count 1) || fail "--iadj 50µ was refused"
ascii=$("$wine" 'C:\ostrevo-calc.exe' pair 5 --r1 240 --iadj 50u --count 1)
[[ $micro == "$ascii" && $micro == *"Iadj 50 µA"* ]] || fail "--iadj 50µ printed:"$'\n'"$micro"

# The same through a console switched to code page 437. The terminal's
# control sequences are taken out; Wine's conhost moves the cursor over
# blanks instead of writing them, and "Active code page" confirms the switch.
# The second run writes its Cyrillic error to the console through stderr
# (and exits 2, as cmd then does).
console=$(script -qec "\"$wine\" cmd /c 'chcp 437 & C:\\ostrevo-calc.exe r2 5 240 & C:\\ostrevo-calc.exe r2 5 240Ом'" \
    /dev/null </dev/null |
    perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g') || true
[[ $console == "Active code page: 437"$'\n'* ]] || fail "the console did not switch to 437:"$'\n'"$console"
want=${piped//$'\r'/}$'\n'$error
[[ ${console#*$'\n'} == "$want" ]] ||
    fail "the 437 console shows:"$'\n'"$console"$'\n'"instead of:"$'\n'"$want"
echo "In a console with code page 437:"
echo "$console"
echo "PASS: Cyrillic in a 437 console, UTF-8 when redirected, Unicode arguments intact"
