#!/usr/bin/env bash
# Lintian finds no error and no warning in the package. Informational tags
# are printed for the reader but do not fail.
# Usage: lintian_deb.sh <package folder>
set -euo pipefail
source "$(dirname "$0")/common.sh"
require_tool lintian lintian
deb=$(echo "$1"/*.deb)
[[ -f $deb ]] || fail "no package in $1 (did packaging.deb_build run?)"
lintian --info --display-info --fail-on error,warning "$deb" || fail "lintian found errors or warnings"
echo "ok: lintian"
