#!/usr/bin/env bash
# Runs the fuzz targets long, several at once, and prints the figures each reached.
#
#   fuzz/run-long.sh [-j jobs] [-r runs] [-t seconds] [-b build dir] [-s] [target ...]
#
# -j  targets run at the same time, one process each (default 3)
# -r  executions per target (default 10000000); -t  seconds per target at most (default none)
# -b  the fuzz build (default build-fuzz beside this folder)
# -s  only print the figures of the last run from its logs
# Targets default to all of them (see targets.sh). Inputs that add coverage are written to
# fuzz/work/corpus/<target>/ (not committed; copy the worthwhile ones to corpus/ by hand), logs
# to fuzz/work/logs/, and a crash, hang, leak or memory blow-up stops its target and leaves the
# input in fuzz/work/findings/. Runs nice, so other work on the machine goes first.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=3
runs=10000000
seconds=0
build="$here/../build-fuzz"
summaryOnly=false
while getopts "j:r:t:b:s" option; do
    case $option in
    j) jobs=$OPTARG ;;
    r) runs=$OPTARG ;;
    t) seconds=$OPTARG ;;
    b) build=$OPTARG ;;
    s) summaryOnly=true ;;
    *) sed -n '2,15p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build=$(realpath "$build")
cd "$here"
source ./targets.sh

work="$here/work"
mkdir -p "$work/logs" "$work/findings"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$here/../tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

selected=()
for entry in "${fuzz_targets[@]}"; do
    read -r target _ _ <<<"$entry"
    if [ $# -eq 0 ] || [[ " $* " == *" $target "* ]]; then
        selected+=("$entry")
    fi
done

run_one() {
    local target=$1 corpus=$2 dict=$3
    local dirs=("$work/corpus/$target" "corpus/$corpus")
    if [ -d "regressions/$target" ]; then dirs+=("regressions/$target"); fi
    mkdir -p "$work/corpus/$target"
    nice -n 10 "$build/fuzz/$target" -runs="$runs" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -dict="dict/$dict.dict" -artifact_prefix="$work/findings/$target-" \
        -print_final_stats=1 "${dirs[@]}" >"$work/logs/$target.log" 2>&1 || true
}

running=0
"$summaryOnly" && selectedToRun=() || selectedToRun=("${selected[@]}")
for entry in ${selectedToRun[@]+"${selectedToRun[@]}"}; do
    read -r target corpus dict <<<"$entry"
    echo "$(date +%T) $target started"
    run_one "$target" "$corpus" "$dict" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

# One row per target: executions, their mean rate, coverage (edges and features) and corpus
# size at the end, the slowest input, and what was found.
echo
echo "| target | executions | exec/s | cov | ft | corpus | slowest | found |"
echo "|---|---|---|---|---|---|---|---|"
for entry in "${selected[@]}"; do
    read -r target _ _ <<<"$entry"
    log="$work/logs/$target.log"
    figure() { sed -n "s/^stat::$1: *//p" "$log" | tail -n 1; }
    last=$(grep -E '^#[0-9]+[[:space:]]' "$log" | tail -n 1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9A-Za-z]*\).*/\1/p' <<<"$last")
    found=$(grep -m1 -E '^SUMMARY: |ERROR: libFuzzer: ' "$log" || true)
    echo "| $target | $(figure number_of_executed_units) | $(figure average_exec_per_sec) |" \
         "$cov | $ft | $corp | $(figure slowest_unit_time_sec) s | ${found:-nothing} |"
done
