#!/usr/bin/env bash
# Fails when a program carries an RPATH or RUNPATH entry that the loader reads as the working folder
# (an empty entry, ".", or a relative path).
set -euo pipefail
status=0
for program in "$@"; do
    paths=$(readelf -d "$program" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
    [ -z "$paths" ] && continue
    IFS=':' read -r -a entries <<<"$paths:"
    # A leading, trailing or doubled ":" is an empty entry.
    if [[ "$paths" == :* || "$paths" == *: || "$paths" == *::* ]]; then
        echo "$program: empty search path entry in [$paths]"
        status=1
    fi
    for entry in "${entries[@]}"; do
        if [[ -n "$entry" && "$entry" != /* && "$entry" != \$ORIGIN* ]]; then
            echo "$program: relative search path entry '$entry'"
            status=1
        fi
    done
done
exit $status
