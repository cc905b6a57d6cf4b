#!/usr/bin/env bash
# Calendar benchmark: builds a Release tree in build-release/ and runs it headless.
#
# Usage: bench/calendar/run.sh [--dates N] [--selections N]
#   --dates N       due dates in the answer (default 10000)
#   --selections N  measured selections of each kind (default 200)
# Prints the figures and whether the redraw target (20 ms) holds; exits 0 whatever the figures.
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j2 --target calendar_bench
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} exec build-release/bench/calendar/calendar_bench "$@"
