#!/usr/bin/env bash
# The manual pages format without a groff warning (lintian's check), and the
# page of ostrevo-calc mentions every option its --help and each command's
# help name.
# Usage: check_man.sh <ostrevo-calc binary> <page>...
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool man man-db

cli=$1
shift
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$page: $warnings"
done

calc_page=
for page in "$@"; do
    [[ $(basename "$page") == ostrevo-calc.1 ]] && calc_page=$page
done
if [[ -n $calc_page ]]; then
    # The source with roff's escaped hyphens undone: rendered text could
    # hyphenate a long option across two lines.
    text=$(sed 's/\\-/-/g' "$calc_page")
    # The commands are the first words of the lines under "Commands:".
    commands=$(LC_ALL=C "$cli" --help | sed -n '/^Commands:$/,/^$/s/^  \([a-z]\+\).*/\1/p')
    [[ -n $commands ]] || fail "ostrevo-calc --help names no command"
    for command in $commands; do
        grep -q -- "^\.B ostrevo-calc $command" "$calc_page" ||
            fail "the manual page's synopsis lacks $command"
    done
    options=$({
        LC_ALL=C "$cli" --help
        for command in $commands; do LC_ALL=C "$cli" help "$command"; done
    } | grep -o -- '--[a-z0-9][a-z0-9-]*' | sort -u)
    [[ -n $options ]] || fail "ostrevo-calc --help names no option"
    for option in $options; do
        grep -q -- "$option" <<<"$text" || fail "the manual page does not mention $option"
    done
fi
echo "ok: $*"
