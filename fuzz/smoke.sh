#!/usr/bin/env bash
# Runs every fuzz target briefly on its seed corpus and the inputs of earlier findings, so a
# regression fails the run. Usage: fuzz/smoke.sh [build dir] [seconds per target]
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build-fuzz}")
cd "$(dirname "$0")"
seconds=${2:-10}
source ./targets.sh

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/../tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=()
for entry in "${fuzz_targets[@]}"; do
    read -r target corpus dict <<<"$entry"
    # New inputs go to a scratch folder; the committed corpus is only read.
    mkdir -p "$scratch/$target"
    dirs=("$scratch/$target" "corpus/$corpus")
    if [ -d "regressions/$target" ]; then dirs+=("regressions/$target"); fi
    log="$scratch/$target.log"
    if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -dict="dict/$dict.dict" -artifact_prefix="$build/fuzz/$target-" -print_final_stats=1 \
        "${dirs[@]}" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$target: ${runs:-?} runs, nothing found"
    else
        tail -n 40 "$log"
        echo "$target: FAILED, input kept under $build/fuzz/$target-*"
        failed+=("$target")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzz targets that failed: ${failed[*]}"
    exit 1
fi
