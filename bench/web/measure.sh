#!/usr/bin/env bash
# The page's budgets, measured: the bytes it loads (raw and gzip, budget
# 150 KB gzip for every file of the site), the time from navigation to the
# first result possible in headless Chromium from localhost (budget 300 ms
# cold, 100 ms from the service worker's cache), Lighthouse's performance
# score (budget 95; its accessibility and best-practices scores beside it),
# and what the exact fallback conversions cost against the standard library's.
# Usage: bench/web/measure.sh [RUNS]   (default 15 page loads)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}

web/build_site.sh build-site/out >/dev/null
echo "Site files (bytes, raw and gzip -9):"
total=0
for file in $(cd build-site/out && find . -type f | sort | sed 's|^\./|build-site/out/|'); do
    raw=$(stat -c %s "$file")
    packed=$(gzip -9c "$file" | wc -c)
    total=$((total + packed))
    printf '  %-22s %8d %8d\n' "${file#build-site/out/}" "$raw" "$packed"
done
printf '  %-22s %17d  (%d KB; budget 150 KB)\n' total "$total" $(((total + 1023) / 1024))

python=/usr/bin/python3
"$python" bench/web/load_time.py build-site/out "$runs"

# Lighthouse's scores, performance held to its budget of 95 (tests/web/lighthouse.mjs).
if [[ ! -d tests/web/node_modules/lighthouse ]]; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
node tests/web/lighthouse.mjs build-site/out "$python" build-site/lighthouse --performance || true

build=${BUILD_DIR:-build}
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --target float_chars_bench >/dev/null
"$build/bench/web/ostrevo-float-chars-bench" --benchmark_min_time=0.5
