# Shared by the Windows package checks: failures, tools that must be there,
# and a private Wine prefix.

# fail and require_tool, as in the Linux packaging checks.
source "$(dirname "${BASH_SOURCE[0]}")/../packaging/common.sh"

# A new Wine prefix in <work>/prefix that every Wine launch of the calling
# test shares, with TMPDIR and HOME beside it, so nothing reaches the user's
# own prefix, home or menus (winemenubuilder would write Linux menu entries
# for the Start-menu shortcut). Sets $wine; the server stops when the test
# exits.
wine_prefix() { # <work folder>
    local work=$1
    wine=${WINE:-$(command -v wine || echo /usr/lib/wine/wine64)}
    wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
    [[ -x $wine ]] || require_tool wine wine64
    rm -rf "$work"
    mkdir -p "$work/tmp" "$work/home"
    export WINEPREFIX=$work/prefix TMPDIR=$work/tmp HOME=$work/home
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    # A Russian Windows: Wine takes the user's language, the code pages (ANSI
    # 1251, OEM 866) and the "," separator from the Unix locale, compiled by
    # make_locale.sh into $OSTREVO_WINE_LOCPATH; its character set, UTF-8,
    # is the one arguments and console text cross over in.
    [[ -f ${OSTREVO_WINE_LOCPATH:-}/ru_RU.UTF-8/LC_CTYPE ]] ||
        fail "no ru_RU.UTF-8 locale in '${OSTREVO_WINE_LOCPATH:-}' (make_locale.sh makes it)"
    # (bash itself cannot load it and says so; it stays in the C locale.)
    export LOCPATH=$OSTREVO_WINE_LOCPATH
    { export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8; } 2>/dev/null
    "$wine" wineboot --init >/dev/null 2>&1 || fail "wineboot could not create $WINEPREFIX"
    "$wineserver" -w
    trap '"$wineserver" -k 2>/dev/null || true' EXIT
}

# What the prefix holds: every file and folder of drive C:, one a line.
prefix_files() {
    (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 | LC_ALL=C sort)
}

# The Windows path of a Linux file, through Wine's Z: drive.
windows_path() {
    local path
    path=$(realpath "$1")
    echo "Z:${path//\//\\}"
}
