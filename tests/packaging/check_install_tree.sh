#!/usr/bin/env bash
# The staging root holds exactly the files Ostrevo installs: nothing missing,
# nothing extra (a stray header, a test binary, the build's RPATH helpers).
# Usage: check_install_tree.sh <staging root> <gui: ON|OFF> <desktop id>
set -euo pipefail
source "$(dirname "$0")/common.sh"
stage=$1 gui=$2 id=$3
expected=(usr/bin/ostrevo-calc usr/share/man/man1/ostrevo-calc.1.gz)
if [[ $gui == ON ]]; then
    expected+=(
        usr/bin/ostrevo
        usr/share/man/man1/ostrevo.1.gz
        "usr/share/applications/$id.desktop"
        "usr/share/metainfo/$id.metainfo.xml"
        "usr/share/icons/hicolor/scalable/apps/$id.svg"
    )
    for size in 16 32 48 64 128 256; do
        expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    done
fi

diff -u <(printf '%s\n' "${expected[@]}" | sort) \
        <(cd "$stage" && find . -mindepth 1 ! -type d | sed 's|^\./||' | sort) ||
    fail "the installed tree differs from the expected one (- expected, + installed)"

# No empty folders left behind either.
empty=$(cd "$stage" && find . -mindepth 1 -type d -empty)
[[ -z $empty ]] || fail "empty folders installed: $empty"

bad=$(cd "$stage" && find . -mindepth 1 -type d ! -perm 755)
[[ -z $bad ]] || fail "folders without mode 755: $bad"
for f in "${expected[@]}"; do
    want=644
    [[ $f == usr/bin/* ]] && want=755
    mode=$(stat -c %a "$stage/$f")
    [[ $mode == "$want" ]] || fail "$f has mode $mode, not $want"
done
echo "ok: ${#expected[@]} files"
