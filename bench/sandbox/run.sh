#!/usr/bin/env bash
# Sandbox load run: builds the sandbox and the load client in a Release tree of their own
# (build-release-sandbox/, so that it never contends with a build of the client in build-release/)
# and runs one mode against a sandbox started with --memory (or --db FILE):
#
#   bench/sandbox/run.sh                          # steady: 8 keep-alive connections, 30 s
#   bench/sandbox/run.sh --mode slow-clients      # 600 trickling clients; fresh requests timed
#   bench/sandbox/run.sh --mode greedy            # a pipeliner that never reads; sandbox RSS sampled
#   bench/seed/seed_db.py --out /tmp/big.sqlite --sandbox build-release-sandbox/sandbox/orvotally-sandbox
#   bench/sandbox/run.sh --mode large-answer --db /tmp/big.sqlite
#                                                 # the 100,000-payment history to its last byte, 10
#                                                 # times, and the small requests waiting behind it
#
# Other options: --connections N, --slow-clients N, --greedy-clients N, --probe-ms MS,
# --duration S, --runs N, --path /orvo-api/<name>/ (--help lists them). JOBS=N sets the build's parallelism
# (default 2). Exits non-zero when a measured request failed or the run could not start.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-release-sandbox
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"${JOBS:-2}" --target orvotally-sandbox sandbox_load
exec "$build/bench/sandbox/sandbox_load" "$@"
