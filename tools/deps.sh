#!/usr/bin/env bash
# Installs the Debian packages Ostrevo builds, runs and tests with; packages
# already present are skipped, so a second run costs a dpkg query.
# Usage: tools/deps.sh [run|test|cross]   (test adds the test-only tools, cross the Windows cross build)
set -euo pipefail

purpose=${1:-run}

packages=(
    # build
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # fonts the window names: DejaVu Sans stands in for Verdana, Wine's Tahoma for Tahoma
    fonts-dejavu-core fonts-wine fontconfig
)
if [[ $purpose == test ]]; then
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev
        # locale sources: ostrevo-calc's tests compile a comma locale with localedef
        locales
        # offscreen and real-window tests, screenshots
        xvfb xauth x11-utils
        xdotool x11-apps netpbm
        # rendering res/ images from their SVGs; the start-up bench's window watcher
        librsvg2-bin icoutils libxcb1-dev
        # sanitizers and fuzzing
        clang libclang-rt-dev llvm
        # desktop integration and packaging checks
        desktop-file-utils appstream lintian dpkg-dev file fakeroot
        binutils-mingw-w64-x86-64 man-db
    )
fi
if [[ $purpose == cross ]]; then
    # tools/cross_windows.sh: the Windows cross compiler, GoogleTest's sources, Wine
    packages+=(g++-mingw-w64-x86-64-posix googletest wine64 icoutils)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$p")
    fi
done
((${#missing[@]} == 0)) && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
