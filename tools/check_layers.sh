#!/usr/bin/env bash
# Fails when a library under src/ includes from a library that it does not link, directly or through another.
# The links are read from the kestro_library() lines of src/CMakeLists.txt, so the build and this check agree.
# main/ holds the programs: it may include whatever its programs link, which is every library.
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A links=()
while read -r name uses; do
    links[$name]=$uses
done < <(sed -nE 's/^kestro_library\(([a-z_]+)([^)]*)\).*/\1 \2/p' CMakeLists.txt)

# Every library that $1 reaches through its links, itself included.
reach() {
    local -A seen=()
    local todo=("$1") library
    while [ ${#todo[@]} -gt 0 ]; do
        library=${todo[0]}
        todo=("${todo[@]:1}")
        [ -n "${seen[$library]:-}" ] && continue
        seen[$library]=1
        for next in ${links[$library]:-}; do
            [ -n "${links[$next]+set}" ] && todo+=("$next")
        done
    done
    echo "${!seen[@]}"
}

status=0
for library in "${!links[@]}"; do
    allowed=" $(reach "$library") "
    forbidden=()
    for other in "${!links[@]}"; do
        [[ $allowed == *" $other "* ]] || forbidden+=("$other")
    done
    forbidden+=(main)
    pattern=$(IFS='|' && echo "${forbidden[*]}")
    if [ -d "$library" ] && grep -rnE "^\s*#\s*include\s+[\"<](\.\./|($pattern)/)" "$library"; then
        echo "error: src/$library links to ${links[$library]} and what those link, and to nothing the files above include" >&2
        status=1
    fi
done
exit $status
