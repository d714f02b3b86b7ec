#!/usr/bin/env bash
# How long a later launch of ostrevo takes to hand over to the running copy
# and end: one copy is started offscreen in a private runtime directory, then
# RUNS later launches are timed one after the other (exec to exit).
# Usage: bench/instance/handover.sh [path/to/ostrevo] [RUNS]
set -euo pipefail

binary=${1:-build/app/ostrevo}
runs=${2:-20}
[[ -x $binary ]] || { echo "no executable at $binary (build target app first)" >&2; exit 1; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
log=$runtime/first.log
export XDG_RUNTIME_DIR=$runtime TMPDIR=$runtime QT_QPA_PLATFORM=offscreen
OSTREVO_TRACE_ACTIVATION=1 "$binary" >"$log" 2>&1 &
first=$!
trap 'kill "$first" 2>/dev/null; wait "$first" 2>/dev/null || true; rm -rf "$runtime"' EXIT

for _ in $(seq 150); do
    grep -q "instance: serving" "$log" && break
    sleep 0.1
done
grep -q "instance: serving" "$log" || { echo "the first copy never came up" >&2; exit 1; }

times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$binary" || { echo "a later launch failed" >&2; exit 1; }
    times+=($((($(date +%s%N) - start) / 1000000)))
done

sorted=($(printf '%s\n' "${times[@]}" | sort -n))
served=$(grep -c "instance: restored" "$log" || true)
echo "later launches: $runs, served by the running copy: $served"
echo "exec to exit, ms: min ${sorted[0]}, median ${sorted[$((runs / 2))]}, max ${sorted[$((runs - 1))]}"
