#!/usr/bin/env bash
# Start-up benchmark: builds the client and the runner in a Release tree (build-release/, or
# BUILD_DIR) and runs the runner there, which measures the tree's app/orvotally against the bare
# window and the minimal Qt Widgets program of the same tree.
#
# Usage: [BUILD_DIR=dir] [JOBS=n] bench/startup/run.sh [runner options]
#   --runs N          measured runs per measure and platform (default 20)
#   --warmup N        unmeasured runs first (default 1)
#   --platforms LIST  offscreen,xcb (default both; xcb starts its own Xvfb)
#   --client PATH     another client executable, e.g. build/app/orvotally
#   --bare PATH       another bare-window program
#   --minimal PATH    another minimal program
#   --timeout S       seconds before a run counts as hung (default 30)
#   --signed-up       the client starts as a signed-up account: sign-in page after the welcome
# Exits 0 whatever the figures; non-zero when the build or a run failed.
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${BUILD_DIR:-build-release}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j"${JOBS:-2}" --target orvotally startup_bench
exec "$build"/bench/startup/startup_bench "$@"
