#!/usr/bin/env bash
# The AppStream record validates, describes this release, launches the desktop
# entry and shows screenshots that exist under docs/.
# Usage: check_metainfo.sh <metainfo file> <docs folder> <version>
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool appstreamcli appstream

metainfo=$1 docs=$2 version=$3
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate --no-net failed"

id=$(basename "$metainfo" .metainfo.xml)
grep -q "<id>$id</id>" "$metainfo" || fail "the component id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the launchable is not $id.desktop"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$metainfo" ||
    fail "no dated release $version"

# The published screenshots are the ones in docs/; a renamed file would
# otherwise leave the software centres with a dead picture.
images=$(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's/<[^>]*>//g')
[[ -n $images ]] || fail "no screenshot"
while read -r url; do
    [[ $url == https://ostrevo.github.io/docs/* ]] || fail "screenshot $url is not under the homepage's docs/"
    [[ -f $docs/${url##*/} ]] || fail "screenshot $url has no file docs/${url##*/}"
done <<<"$images"
echo "ok: $metainfo"
