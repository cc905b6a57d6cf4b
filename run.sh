#!/usr/bin/env bash
# Installs what is missing, builds, starts the local sandbox service with its demo data, and
# runs the client against it. The sandbox stops when the client exits.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
build_type=${ORVO_BUILD_TYPE:-Debug}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DORVO_BUILD_TESTS=OFF >/dev/null
cmake --build build -j2 --target orvotally orvotally-sandbox

client=build/app/orvotally
sandbox=build/sandbox/orvotally-sandbox
client_args=("$@")

if [ -x "$sandbox" ]; then
  log=$(mktemp -t orvotally-sandbox.XXXXXX)
  # Extra sandbox options, e.g. ORVO_SANDBOX_ARGS="--reset" or "--auto-verify" (docs/sandbox.md).
  # shellcheck disable=SC2086
  "$sandbox" --port 0 ${ORVO_SANDBOX_ARGS:-} >"$log" 2>&1 &
  sandbox_pid=$!
  tail_pid=""
  trap 'kill "$sandbox_pid" $tail_pid 2>/dev/null || true; rm -f "$log"' EXIT
  address=""
  for _ in $(seq 1 100); do
    address=$(sed -n 's/^Listening on \(http:\/\/127\.0\.0\.1:[0-9]*\).*/\1/p' "$log" | head -n 1)
    [ -n "$address" ] && break
    kill -0 "$sandbox_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$address" ]; then
    echo "run.sh: the sandbox did not start:" >&2
    cat "$log" >&2
    exit 1
  fi
  # Keep showing what the sandbox prints (the verification links of new accounts).
  tail -n +1 -f "$log" &
  tail_pid=$!
  client_args=(--service-url "$address" "${client_args[@]}")
fi

"$client" "${client_args[@]}"
