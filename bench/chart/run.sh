#!/usr/bin/env bash
# Monthly chart benchmark: a Release build, then 100,000 payments totalled per month, charted and drawn.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j2 --target chart_bench
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build-release/bench/chart/chart_bench "$@"
