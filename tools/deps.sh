#!/usr/bin/env bash
# Installs the Debian packages Ostrevo builds, runs and tests with; packages
# already present are skipped, so a second run costs a dpkg query.
# Usage: tools/deps.sh [run|test|cross]
#   run    what building and starting the window needs
#   test   run, plus every tool a test, a test script or a test stage calls
#          (the Windows stage included, so it holds everything cross holds)
#   cross  run, plus the Windows cross build: tools/cross_windows.sh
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
        # msgfmt checks the translation files; Qt's own texts in Russian for the window tests
        gettext qt6-translations-l10n
        # offscreen and real-window tests, screenshots
        xvfb xauth x11-utils
        xdotool x11-apps netpbm
        # rendering res/ images from their SVGs; the start-up bench's window watcher
        librsvg2-bin icoutils libxcb1-dev
        # sanitizers and fuzzing
        clang libclang-rt-dev llvm
        # desktop integration and packaging checks
        desktop-file-utils appstream lintian dpkg-dev file fakeroot man-db
        # reading the Windows installer and zip back
        msitools unzip
        # binutils (readelf, strings), gzip and coreutils' od come with the
        # build tools and Debian's essential set; named here so none is assumed
        binutils gzip coreutils util-linux
        # the web stage (tools/test_web.sh): Emscripten with Debian's GoogleTest
        # sources, node, headless Chromium driven by selenium
        emscripten googletest nodejs chromium chromium-driver python3-selenium
    )
    # The client that installs the web stage's auditors (axe-core, Lighthouse)
    # from tests/web/package-lock.json. Debian ships it as a package of its
    # own; a Node.js that bundles it (NodeSource's) conflicts with that package.
    if ! command -v npm >/dev/null; then
        packages+=(npm)
    fi
fi
if [[ $purpose == test || $purpose == cross ]]; then
    # The Windows cross build and its tests under Wine. windres runs the mingw
    # C compiler as its preprocessor, so the resource check needs it as well.
    packages+=(binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix
        googletest wine64 icoutils
        # the installer of the cross build's windows-packages target
        wixl)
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
