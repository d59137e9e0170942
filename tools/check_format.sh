#!/usr/bin/env bash
# Fails on a C++ file that clang-format would change, naming it. `tools/check_format.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

format=clang-format-19
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
    "$format" -i "${files[@]}"
    exit 0
fi
unformatted=$(printf '%s\0' "${files[@]}" | xargs -0 -n 200 "$format" --dry-run 2>&1 | sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error):.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
    echo "$unformatted"
    echo "error: clang-format would change the files above; tools/check_format.sh --fix formats them" >&2
    exit 1
fi
