#!/usr/bin/env bash
# Start-up benchmark: builds a Release tree in build-release/ and runs the runner there, which
# measures build-release/app/orvotally against the minimal Qt Widgets program of the same tree.
#
# Usage: bench/startup/run.sh [runner options]
#   --runs N          measured runs per program and platform (default 20)
#   --warmup N        unmeasured runs first (default 1)
#   --platforms LIST  offscreen,xcb (default both; xcb starts its own Xvfb)
#   --client PATH     another client executable, e.g. build/app/orvotally
#   --timeout S       seconds before a run counts as hung (default 30)
# Exits 0 whatever the figures; non-zero when the build or a run failed.
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-release -j2
exec build-release/bench/startup/startup_bench "$@"
