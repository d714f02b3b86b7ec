#!/usr/bin/env bash
# Two builds of the site measured side by side, A then B then A..., in one
# run on one machine: its bytes (gzip -9), its load times (load_time.py of
# each build's own tree, as each page is measured by its own bench), what a
# pair query and a sort cost the module (pair_answer.mjs) and Lighthouse's
# scores. A shared machine moves every figure: compare within a round.
# Usage: bench/web/compare_builds.sh TREE_A SITE_A TREE_B SITE_B [ROUNDS] [RUNS]
set -euo pipefail
[[ $# -ge 4 ]] || { echo "usage: $0 TREE_A SITE_A TREE_B SITE_B [ROUNDS] [RUNS]" >&2; exit 64; }
here=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${5:-2}
runs=${6:-8}
python=/usr/bin/python3

gzipped() {
    local total=0
    for file in $(find "$1" -type f | sort); do
        total=$((total + $(gzip -9c "$file" | wc -c)))
    done
    echo "$total"
}

for round in $(seq 1 "$rounds"); do
    for side in A B; do
        if [[ $side == A ]]; then tree=$1 site=$2; else tree=$3 site=$4; fi
        echo "== round $round, $side: $site"
        echo "site gzip -9 bytes: $(gzipped "$site")"
        "$python" "$tree/bench/web/load_time.py" "$site" "$runs"
        node "$here/bench/web/pair_answer.mjs" "$site" 100
        node "$here/tests/web/lighthouse.mjs" "$site" "$python" "$(mktemp -d)" --performance |
            grep -E '^(PASS|FAIL) .*performance|first-contentful-paint' || true
    done
done
