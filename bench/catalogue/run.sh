#!/usr/bin/env bash
# Catalogue benchmark: builds a Release tree (build-release/ unless ORVO_BENCH_BUILD names another)
# and runs the benchmark there, on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#
# Usage: bench/catalogue/run.sh [options]
#   --runs N        measured openings of the category (default 7)
#   --billers N     billers in the open category (default 1500)
#   --keystrokes N  search keystrokes measured in each opening (default 6)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${ORVO_BENCH_BUILD:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j1 --target catalogue_bench
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
exec "$build"/bench/catalogue/catalogue_bench "$@"
