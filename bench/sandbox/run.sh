#!/usr/bin/env bash
# Sandbox load run: builds the sandbox and the load client in a Release tree (build-release/)
# and loads GET /orvo-api/bill-profile/ as the demo user for 30 s from a second process.
#
# Usage: bench/sandbox/run.sh [--connections N] [--duration S] [--path /orvo-api/<name>/]
# Exits non-zero when a request failed or the run could not start.
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j2 --target orvotally-sandbox sandbox_load
exec build-release/bench/sandbox/sandbox_load "$@"
