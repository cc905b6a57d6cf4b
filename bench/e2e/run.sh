#!/usr/bin/env bash
# End-to-end benchmark: the Release client against the sandbox executable on a seeded database,
# each run a fresh process (so the first visit of each screen is a cold one). Prints every run's
# lines and then one table of the median and the worst of each figure over the runs.
#
# Usage: bench/e2e/run.sh [--runs N] [--build DIR] [--seed-script FILE] [--seed-options "..."]
#                         [-- options of e2e_bench, e.g. --search w]
#   --runs N          runs (default 5)
#   --build DIR       Release build tree (default build-e2e/ of this checkout); JOBS=N for the build
#   --seed-script F   the seed script (default bench/seed/seed_db.py of this checkout)
#   --seed-options S  passed on to the seed script, e.g. "--calendar-dates 100000"
# The seeded database is made once per set of seed options, script and sandbox executable, and
# kept in DIR/bench/e2e/; each run works on a copy of it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
runs=5
build=$src/build-e2e
seed_script=$src/bench/seed/seed_db.py
seed_options=""
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --seed-script) seed_script=$2; shift 2 ;;
    --seed-options) seed_options=$2; shift 2 ;;
    --) shift; break ;;
    -h | --help) sed -n '2,13p' "$0"; exit 0 ;;
    *) echo "run.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
done

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j"${JOBS:-1}" --target e2e_bench orvotally-sandbox
sandbox=$build/sandbox/orvotally-sandbox
bench=$build/bench/e2e/e2e_bench
[ -f "$seed_script" ] || { echo "run.sh: no seed script at $seed_script (--seed-script FILE)" >&2; exit 2; }

key=$( (cat "$seed_script"; echo "$seed_options"; sha1sum <"$sandbox") | sha1sum | cut -c1-12)
seeded=$build/bench/e2e/seeded-$key.sqlite
if [ ! -f "$seeded" ]; then
    # shellcheck disable=SC2086 # the seed options are words to split
    python3 "$seed_script" --out "$seeded.part" --sandbox "$sandbox" --force $seed_options
    mv "$seeded.part" "$seeded"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
results=$scratch/results
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)" | tee "$scratch/load"
failed=0
for run in $(seq 1 "$runs"); do
    cp "$seeded" "$scratch/run.sqlite"
    rm -f "$scratch/run.sqlite-wal" "$scratch/run.sqlite-shm"
    echo "run $run of $runs"
    if ! QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} QT_LOGGING_RULES=${QT_LOGGING_RULES:-"*.debug=false"} \
        env -u DBUS_SESSION_BUS_ADDRESS "$bench" --sandbox "$sandbox" --db "$scratch/run.sqlite" "$@" \
        | tee -a "$results"; then
        failed=$((failed + 1))
    fi
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$scratch/load"
python3 "$here/summarise.py" --failed "$failed" --load "$scratch/load" "$results"
