#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate and names the installed program.
# Usage: check_desktop.sh <desktop file>
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool desktop-file-validate desktop-file-utils

entry=$1
report=$(desktop-file-validate "$entry" 2>&1) || true
echo "$report"

# desktop-file-utils before 0.27 knows the Desktop Entry specification only up
# to 1.4 and so refuses Version=1.5 and 1.5's SingleMainWindow key. Only those
# two messages are forgiven, and only by such a validator; anything else fails.
if desktop-file-validate --help 2>&1 | grep -q 'specification 1\.[0-4]\b'; then
    report=$(grep -v -e 'value "1\.5" for key "Version" in group "Desktop Entry" is not a known version' \
                     -e 'file contains key "SingleMainWindow" in group "Desktop Entry", but keys extending the format should start with "X-"' \
                     <<<"$report" || true)
fi
if grep -E ': (error|warning): ' <<<"$report"; then
    fail "desktop-file-validate reports the lines above"
fi

# What the older validator cannot check, checked here.
grep -qx 'Version=1.5' "$entry" || fail "Version=1.5 is missing"
grep -qx 'SingleMainWindow=true' "$entry" || fail "SingleMainWindow=true is missing"
for key in Name Comment; do
    grep -q "^$key=." "$entry" || fail "no English $key"
    grep -q "^$key\[ru\]=." "$entry" || fail "no Russian $key"
done
id=$(basename "$entry" .desktop)
grep -qx "Icon=$id" "$entry" || fail "Icon is not the application id $id"
echo "ok: $entry"
