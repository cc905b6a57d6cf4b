#!/usr/bin/env bash
# Biller screens benchmark: builds a Release tree in build-release/ and runs the benchmark there,
# on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#
# Usage: bench/billers/run.sh [options]
#   --runs N           measured runs of each screen (default 7)
#   --billers N        billers in the bill profile (default 10000)
#   --categories N     categories in the catalogue (default 50)
#   --per-category N   billers in each category (default 200)
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j2 --target billers_bench
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
exec build-release/bench/billers/billers_bench "$@"
