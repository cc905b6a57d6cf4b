#!/usr/bin/env bash
# Formats every C++ source of the repository with .clang-format.
#   scripts/format.sh           rewrites the files in place
#   scripts/format.sh --check   changes nothing; lists the files that differ and fails if any does
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files -- 'app/*.cpp' 'app/*.h' 'sandbox/*.cpp' 'sandbox/*.h' \
                                     'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
[ ${#files[@]} -gt 0 ] || exit 0

if [ "${1:-}" = "--check" ]; then
    if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/orvo-format.$$; then
        grep -oE '^[^:]+\.(cpp|h)' /tmp/orvo-format.$$ | sort -u | sed 's/^/not formatted: /'
        rm -f /tmp/orvo-format.$$
        echo "Run scripts/format.sh to format them." >&2
        exit 1
    fi
    rm -f /tmp/orvo-format.$$
else
    clang-format -i "${files[@]}"
fi
