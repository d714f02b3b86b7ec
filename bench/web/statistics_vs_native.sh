#!/usr/bin/env bash
# One pair's board statistics at the default settings, the page's module
# under node against the native library, on this machine in the same run
# (target: the module within 3x native). Each round times the native cases
# (bench/yield, CPU time a call) and then the module's (ostrevo_statistics,
# CPU time a call, its JSON included), and prints each case's ratio.
# Usage: bench/web/statistics_vs_native.sh [SITE_DIR] [ROUNDS]
#        (default build-web/site, 3 rounds; BUILD_DIR names the native build, default build)
set -euo pipefail
cd "$(dirname "$0")/../.."
site=${1:-build-web/site}
rounds=${2:-3}
build=${BUILD_DIR:-build}
[[ -f $site/ostrevo.wasm ]] || { echo "statistics_vs_native.sh: no module in $site" >&2; exit 1; }
cmake --build "$build" --target bench_yield >/dev/null
bench="$build/bench/yield/ostrevo-bench-yield"

for round in $(seq "$rounds"); do
    native=$("$bench" --benchmark_filter='^Statistics/default_' --benchmark_min_time=0.5 \
        --benchmark_format=json 2>/dev/null)
    module=$(node bench/web/statistics_answer.mjs "$site" 9)
    NATIVE="$native" MODULE="$module" ROUND="$round" /usr/bin/python3 - <<'PY'
import json, os
native = {b["name"].split("/")[1]: b["cpu_time"] for b in json.loads(os.environ["NATIVE"])["benchmarks"]}
for line in os.environ["MODULE"].splitlines():
    m = json.loads(line)
    n = native[m["name"]]
    print(f"round {os.environ['ROUND']}  {m['name']:<26} native {n:7.1f} ms  module {m['cpu_ms']:7.1f} ms "
          f"(fastest {m['cpu_fastest_ms']:.1f}, wall {m['wall_ms']:.1f})  ratio {m['cpu_ms'] / n:.2f}")
PY
done
