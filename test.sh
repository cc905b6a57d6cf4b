#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
build_type=${ORVO_BUILD_TYPE:-Debug}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DORVO_WERROR=ON -DORVO_BUILD_TESTS=ON >/dev/null
cmake --build build -j2

export QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-*.debug=false}"
# Tests never reach a desktop keyring: it could hang on a password prompt.
unset DBUS_SESSION_BUS_ADDRESS
ctest --test-dir build --output-on-failure -j2 --timeout 300
