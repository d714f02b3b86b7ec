#!/usr/bin/env bash
# Cross-compiles the calculation core, ostrevo-calc and the window program
# ostrevo.exe for 64-bit Windows with Debian's mingw-w64, builds GoogleTest the
# same way, and runs the core's tests under Wine: the number rules must come out the same where long double is
# not Linux's 80-bit type.
# Usage: tools/cross_windows.sh [build dir]   (default build-mingw)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-mingw}
jobs=${JOBS:-2}

tools/deps.sh cross

# Wine keeps its Windows folders in a prefix of the build's own, without a
# desktop or debug chatter.
export WINEPREFIX=$root/$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$build"
wine=$(command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# The first start creates the prefix, which takes longer than GoogleTest's
# test discovery waits. A server kept up for the run makes later starts quick;
# Wine's own background processes are started here, away from the pipes that
# CMake reads a test program's output through (they would hold them open).
"$wine" wineboot --init
"$wineserver" -w
"$wineserver" -p 60
"$wine" wineboot </dev/null >/dev/null 2>&1
trap '"$wineserver" -k 2>/dev/null || true' EXIT

# GoogleTest from Debian's sources, as static libraries for Windows.
gtest=$root/$build/googletest
if [[ ! -f $gtest/install/lib/cmake/GTest/GTestConfig.cmake ]]; then
    cmake -S /usr/src/googletest -B "$gtest/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$gtest/install" -Dgtest_disable_pthreads=OFF
    cmake --build "$gtest/build" -j "$jobs"
    cmake --install "$gtest/build" >/dev/null
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DOSTREVO_GUI=OFF -DOSTREVO_BENCH=OFF -DBUILD_TESTING=ON \
    -DGTest_DIR="$gtest/install/lib/cmake/GTest" \
    $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The core's test programs; the command line's own tests start ostrevo-calc as
# a POSIX child process and stay on Linux.
targets=(cli ostrevo_win ostrevo_probe tests_calc)
targets+=(tests_exact tests_series tests_win)
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

echo "== $(file -b "$build/cli/ostrevo-calc.exe")"
"$wine" "$build/cli/ostrevo-calc.exe" --version
"$wine" "$build/cli/ostrevo-calc.exe" --decimal-separator , r2 5 240

# Each check counts once; the closing line sums them up.
passed=0 failed=0

# CMake compiled res/ostrevo-calc.rc into the program: the version record and
# the manifest are in the .exe (wrestool comes with icoutils).
if command -v wrestool >/dev/null; then
    version=$(wrestool -x --raw -t16 "$build/cli/ostrevo-calc.exe" | strings -el | paste -sd' ')
    manifest=$(wrestool -x --raw -t24 "$build/cli/ostrevo-calc.exe")
    echo "== version record: $version"
    project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    if [[ $version != *"041904E3"*"FileVersion $project_version"*"ProductName Ostrevo"* ]] ||
        [[ $manifest != *asInvoker* ]]; then
        echo "FAILED: ostrevo-calc.exe lacks its version record or manifest"
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
fi

# The same arguments through the Linux and the Windows build must print the
# same bytes (Windows ends lines with CR LF) and exit the same way. Both are
# told the language: each would otherwise ask its own system for the user's.
native=${NATIVE_CALC:-build/cli/ostrevo-calc}
if [[ -x $native ]]; then
    cases=(
        "r2 5 240" "r1 5 720" "vout 240 720" "r2 1,2500001 240" "r1 1,2500001 3"
        "vout 0,125 0" "vout 1 1,675" "r2 12 4,6" "r2 5 -9999999" "r2 5 1e4999"
        "r2 5 1e5000" "r2 1e500 240" "vout 1e-320 1e300" "vout 0 0" "r1 5 9,5e18"
        "r2 '' 240" "r2 1 240" "r2 ' ' 240" "r2 5,5,5 240"
        "pair 5 --series E96 --r1 240 --iadj 50u" "pair 12 --series E192 --format json"
        "nearest 4k7 --series E96 --format csv"
    )
    compared=0
    for c in "${cases[@]}"; do
        eval "args=($c)"
        want=$("$native" --decimal-separator , --language ru "${args[@]}" 2>&1; echo "exit $?")
        got=$("$wine" "$build/cli/ostrevo-calc.exe" --decimal-separator , --language ru "${args[@]}" 2>&1 | tr -d '\r'; echo "exit ${PIPESTATUS[0]}")
        if [[ $want != "$got" ]]; then
            echo "DIFFERS: ostrevo-calc $c"
            diff <(echo "$want") <(echo "$got") || true
            failed=$((failed + 1))
        else
            passed=$((passed + 1))
        fi
        compared=$((compared + 1))
    done
    echo "== ostrevo-calc: $compared argument lists compared with $native"
fi

# The boards' statistics draw their parts from the project's own generator
# and transforms, so the same seed must give the same figures on Windows as
# on Linux: each query's json from both builds, byte for byte once
# Windows's CR LF line ends are taken off.
if [[ -x $native ]]; then
    adj="--r1 240 --r2 715 --regulator adj-1v25 --spec 4.75..5.25"
    queries=(
        "$adj"
        "$adj --r-dist normal --vref-dist normal:4"
        "$adj --temp -40..85 --tcr 100 --vref-tc 50 --drift 0.5"
        "--r1 240 --r2 2k2 --regulator neg-1v25 --spec 5% --r-dist binned:0.5"
        "$adj --samples 200000 --seed 12345"
    )
    for q in "${queries[@]}"; do
        read -r -a args <<<"$q"
        "$native" --language en yield "${args[@]}" --format json >"$build/yield-native.json"
        "$wine" "$build/cli/ostrevo-calc.exe" --language en yield "${args[@]}" --format json \
            </dev/null | tr -d '\r' >"$build/yield-wine.json"
        if [[ -s $build/yield-native.json ]] && cmp -s "$build/yield-native.json" "$build/yield-wine.json"; then
            passed=$((passed + 1))
        else
            echo "DIFFERS: ostrevo-calc yield $q --format json"
            diff "$build/yield-native.json" "$build/yield-wine.json" | head -20 || true
            failed=$((failed + 1))
        fi
    done
    echo "== ostrevo-calc yield: ${#queries[@]} queries' json compared with $native"
fi

for t in "${targets[@]:3}"; do
    exe=$(find "$build/tests" -name "$t.exe" | head -1)
    echo "== $exe under $("$wine" --version)"
    "$wine" "$exe" | grep -E '^\[ *(=+|PASSED|FAILED) *\]' || true
    if "$wine" "$exe" --gtest_brief=1 >/dev/null; then
        passed=$((passed + 1))
    else
        echo "FAILED: $exe"
        failed=$((failed + 1))
    fi
done
echo "cross: $passed passed, $failed failed"
((failed == 0))
