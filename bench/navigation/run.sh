#!/usr/bin/env bash
# Navigation memory benchmark: builds a Release tree in build-release/ and runs it headless.
#
# Usage: bench/navigation/run.sh [moves]   (default 500)
# Prints the memory growth per covered screen and whether the target (100 KB) holds.
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j2 --target navigation_bench
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} exec build-release/bench/navigation/navigation_bench "$@"
