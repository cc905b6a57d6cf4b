#!/usr/bin/env bash
# Payment history benchmark: a Release build, then 100,000 payments read, totalled, drawn and scrolled.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j2 --target history_bench
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build-release/bench/history/history_bench "$@"
