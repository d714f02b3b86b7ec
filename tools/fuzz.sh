#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under build-fuzz and runs each one
# from a scratch copy of its seed corpus (fuzz/corpus/<target>/ is never
# modified) for a bounded time. A crash, a sanitizer report, a leak, a hang
# or a broken invariant fails the run; the input that did it is printed and
# kept under <build>/findings/.
# Usage: tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#   default: 20 seconds for each of the eleven targets, one after the other.
#   OSTREVO_FUZZ_BUILD  build folder (default build-fuzz)
#   OSTREVO_FUZZ_KEEP   folder that keeps each target's grown corpus
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(fuzz_conversion fuzz_fixed_format fuzz_standard_value fuzz_key_filter fuzz_calculate
        fuzz_engineering_number fuzz_pair_search fuzz_regulator_list fuzz_parts_bin
        fuzz_operating_point fuzz_board_statistics)
fi
build=${OSTREVO_FUZZ_BUILD:-build-fuzz}

# Two sessions may share the build folder (two targets at a time on two
# cores); the lock keeps their builds apart.
mkdir -p "$build"
(
    flock 9
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DOSTREVO_FUZZ=ON -DOSTREVO_GUI=OFF -DBUILD_TESTING=OFF \
        -DOSTREVO_BENCH=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
) 9>"$build/.fuzz-build.lock"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
findings="$build/findings"
mkdir -p "$findings"
failed=()
for target in "${targets[@]}"; do
    corpus="$scratch/$target/corpus"
    if [[ -n ${OSTREVO_FUZZ_KEEP:-} ]]; then
        corpus="$OSTREVO_FUZZ_KEEP/$target"
    fi
    mkdir -p "$corpus" "$scratch/$target/artifacts"
    cp -n fuzz/corpus/"$target"/* "$corpus"/
    log="$scratch/$target/log"
    status=0
    # The outer timeout only guards against libFuzzer itself stalling.
    timeout $((seconds + 300)) "$build/fuzz/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$scratch/$target/artifacts/" "$corpus" >"$log" 2>&1 || status=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
    entries=$(find "$corpus" -type f | wc -l)
    if ((status == 0)) && ((${executions:-0} == 0)); then
        # A target that ran nothing proves nothing.
        echo "$target: ran no input (exit $status)"
        tail -n 20 "$log"
        failed+=("$target")
    elif ((status == 0)); then
        echo "$target: ${executions:-?} executions in ${seconds} s, corpus $entries inputs, peak ${peak:-?} MB: no finding"
    else
        echo "$target: FINDING after ${executions:-?} executions (exit $status)"
        grep -E "^(==== invariant broken|SUMMARY|==[0-9]+==ERROR)|runtime error" "$log" | head -20 || true
        tail -n 40 "$log"
        for artifact in "$scratch/$target/artifacts"/*; do
            [[ -e $artifact ]] || continue
            cp "$artifact" "$findings/$target-$(basename "$artifact")"
            echo "input ($(basename "$artifact")), base64: $(base64 -w0 "$artifact")"
        done
        failed+=("$target")
    fi
done
# The closing count, in the plain form test runners and CI read.
echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
if ((${#failed[@]} > 0)); then
    echo "Fuzzing found faults in: ${failed[*]} (inputs kept in $findings/)" >&2
    exit 1
fi
