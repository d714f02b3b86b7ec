#!/usr/bin/env bash
# Compiles the ru_RU.UTF-8 locale into a folder of the build for the Wine
# checks (glibc finds it through LOCPATH): Wine takes the Windows user's
# language, code pages and number format from the Unix locale, so the checks
# run Ostrevo as on a Russian Windows without touching the system's locales.
# Usage: make_locale.sh <folder>
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool localedef locales
if [[ ! -f $1/ru_RU.UTF-8/LC_CTYPE ]]; then
    mkdir -p "$1"
    localedef -i ru_RU -f UTF-8 "$1/ru_RU.UTF-8" || fail "localedef could not compile ru_RU.UTF-8"
fi
