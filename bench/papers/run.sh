#!/usr/bin/env bash
# Statement benchmark: a Release build, then a statement of 100,000 payments written as a PDF.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j2 --target papers_bench
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build-release/bench/papers/papers_bench "$@"
