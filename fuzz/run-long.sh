#!/usr/bin/env bash
# Runs the fuzz targets long, several at once, and prints the figures each reached.
#
#   fuzz/run-long.sh [-j jobs] [-r runs] [-t seconds] [-b build dir] [-s] [target[:workers] ...]
#
# -j  processes run at the same time (default 3)
# -r  executions per target (default 10000000), shared among its workers; -t  seconds per
#     process at most (default none)
# -b  the fuzz build (default build-fuzz beside this folder)
# -s  only print the figures of the last run from its logs
# Targets default to all of them (see targets.sh), one process each; "fuzz_graph:3" runs three
# processes of a slow target on the same corpus, each with its own log. Inputs that add
# coverage are written to fuzz/work/corpus/<target>/ (not committed; copy the worthwhile ones to
# corpus/ by hand), logs to fuzz/work/logs/, and a crash, hang, leak or memory blow-up stops its
# process and leaves the input in fuzz/work/findings/. Runs nice, so other work goes first.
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
    *) sed -n '2,/^set -euo/{/^set -euo/!p}' "$0"; exit 2 ;;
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

# "target workers" for each target asked for.
declare -A asked=()
for arg in "$@"; do
    asked[${arg%%:*}]=$([[ $arg == *:* ]] && echo "${arg##*:}" || echo 1)
done
selected=()
for entry in "${fuzz_targets[@]}"; do
    read -r target _ _ <<<"$entry"
    if [ $# -eq 0 ]; then
        selected+=("$entry 1")
    elif [ -n "${asked[$target]:-}" ]; then
        selected+=("$entry ${asked[$target]}")
    fi
done

# The log of a target's worker: the first keeps the plain name.
log_of() {
    if [ "$2" -eq 1 ]; then echo "$work/logs/$1.log"; else echo "$work/logs/$1.$2.log"; fi
}

run_one() {
    local target=$1 corpus=$2 dict=$3 worker=$4 share=$5
    local dirs=("$work/corpus/$target" "corpus/$corpus")
    if [ -d "regressions/$target" ]; then dirs+=("regressions/$target"); fi
    mkdir -p "$work/corpus/$target"
    # The workers of a target pick up each other's inputs once a minute: listing and dating a
    # corpus folder of some ten thousand files every second took a tenth of a process.
    nice -n 10 "$build/fuzz/$target" -runs="$share" -max_total_time="$seconds" -timeout=10 \
        -reload=60 -rss_limit_mb=2048 -dict="dict/$dict.dict" \
        -artifact_prefix="$work/findings/$target-" -print_final_stats=1 "${dirs[@]}" >"$(log_of "$target" "$worker")" 2>&1 || true
}

running=0
"$summaryOnly" && selectedToRun=() || selectedToRun=("${selected[@]}")
for entry in ${selectedToRun[@]+"${selectedToRun[@]}"}; do
    read -r target corpus dict workers <<<"$entry"
    rm -f "$work/logs/$target".*.log
    for ((worker = 1; worker <= workers; ++worker)); do
        echo "$(date +%T) $target started$( ((workers > 1)) && echo " (worker $worker)")"
        run_one "$target" "$corpus" "$dict" "$worker" "$(((runs + workers - 1) / workers))" &
        running=$((running + 1))
        if [ "$running" -ge "$jobs" ]; then
            wait -n
            running=$((running - 1))
        fi
    done
done
wait

# One row per target, its workers added up: executions, their rate, coverage (edges and
# features) and corpus size at the end, the slowest input, and what was found.
echo
echo "| target | executions | exec/s | cov | ft | corpus | slowest | found |"
echo "|---|---|---|---|---|---|---|---|"
for entry in "${selected[@]}"; do
    read -r target _ _ _ <<<"$entry"
    logs=("$work/logs/$target.log")
    for extra in "$work/logs/$target".*.log; do
        [ -e "$extra" ] && logs+=("$extra")
    done
    total() { cat "${logs[@]}" | sed -n "s/^stat::$1: *//p" | awk '{ s += $1 } END { print s + 0 }'; }
    most() { cat "${logs[@]}" | sed -n "s/^stat::$1: *//p" | sort -n | tail -n 1; }
    last=$(grep -hE '^#[0-9]+[[:space:]]' "${logs[@]}" | sort -t: -k2 -n | tail -n 1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9A-Za-z]*\).*/\1/p' <<<"$last")
    found=$(grep -h -m1 -E '^SUMMARY: |ERROR: libFuzzer: ' "${logs[@]}" | head -n 1 || true)
    echo "| $target | $(total number_of_executed_units) | $(total average_exec_per_sec) |" \
         "$cov | $ft | $corp | $(most slowest_unit_time_sec) s | ${found:-nothing} |"
done
