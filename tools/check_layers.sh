#!/usr/bin/env bash
# Fails when a library under src/ includes from one that it may not know (see docs/architecture.md).
set -euo pipefail
cd "$(dirname "$0")/../src"

status=0
forbid() {
    local library=$1 others
    shift
    others=$(IFS='|' && echo "$*")
    if [ -d "$library" ] && grep -rnE "^\s*#\s*include\s+[\"<](\.\./|($others)/)" "$library"; then
        echo "error: src/$library may not include the files above" >&2
        status=1
    fi
}

layers=(platform kernel rules server_client services ui_framework framework legacy app game devtools main)
for ((i = 0; i < ${#layers[@]} - 1; i++)); do
    forbid "${layers[i]}" "${layers[@]:i+1}" local_server
done
forbid local_server "${layers[@]:3}"
exit $status
