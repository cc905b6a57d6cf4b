#!/bin/sh
# Builds the libFuzzer targets with clang in build-fuzz/ (apart from the normal build) and runs
# each for the given number of seconds (default 60), one after the other. Seeds come from
# bench/fuzz/corpus/<family>/; what the runs add goes to build-fuzz/corpus/<family>/, and any
# crash, leak or time-out input to build-fuzz/artifacts/<family>/. The last line of each run's log
# (build-fuzz/logs/<family>.log) gives its executions.
#   bench/fuzz/run.sh [seconds] [family...]
set -eu
cd "$(dirname "$0")/../.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVO_FUZZ=ON -DORVO_WERROR=OFF >/dev/null
families=${*:-$(cd bench/fuzz/corpus && ls)}
targets=""
for family in $families; do targets="$targets fuzz_$family"; done
cmake --build build-fuzz -j2 --target $targets
status=0
for family in $families; do
    corpus=build-fuzz/corpus/$family
    artifacts=build-fuzz/artifacts/$family
    mkdir -p "$corpus" "$artifacts" build-fuzz/logs
    cp -n bench/fuzz/corpus/$family/* "$corpus"/ 2>/dev/null || true
    log=build-fuzz/logs/$family.log
    if ./build-fuzz/bench/fuzz/fuzz_$family -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
        verdict=clean
    else
        verdict="FOUND (see $artifacts)"
        status=1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
    echo "$family: ${seconds}s, $runs executions, coverage $cov, $verdict"
done
exit $status
