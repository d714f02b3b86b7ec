#!/usr/bin/env bash
# Installs the build tree into a fresh staging root, as a distribution would:
# prefix /usr under DESTDIR. The other install checks read that root.
# Usage: install_stage.sh <build dir> <staging root>
set -euo pipefail
build=$1 stage=$2
rm -rf "$stage"
DESTDIR=$stage "${CMAKE:-cmake}" --install "$build" --prefix /usr >/dev/null
echo "installed into $stage"
