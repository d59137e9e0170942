#!/usr/bin/env bash
# Fails when a library under src/ includes from a library that it does not link, directly or through another; when a
# folder of src/ belongs to no target; or when game/shell or game/progression includes game/ui, which they reach only
# through the interfaces of game/contracts.
# The links are read from the kestro_library() calls of src/CMakeLists.txt, so the build and this check agree.
# main/ holds the programs: it may include whatever its programs link, which is every library.
# `tools/check_layers.sh [SRC]` checks another tree laid out like src/.
set -euo pipefail
cd "${1:-$(dirname "$0")/../src}"

# The calls of the CMake command $1, one a line, whatever lines they were written over; comments left out.
calls() {
    sed -E 's/#.*//' CMakeLists.txt | tr '\n' ' ' | grep -oE "\\b$1\\s*\\([^)]*\\)" | sed -E "s/^$1\\s*\\(\\s*//; s/\\)\$//" || true
}

declare -A links=()
while read -r name uses; do
    links[$name]=$uses
done < <(calls kestro_library)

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

includes() {
    grep -rnE "^\s*#\s*include\s+[\"<]($1)" "${@:2}"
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
    if [ -d "$library" ] && includes "\.\./|($pattern)/" "$library"; then
        echo "error: src/$library links to ${links[$library]} and what those link, and to nothing the files above include" >&2
        status=1
    fi
done

# A folder belongs to a target when a kestro_library() names it, or when another target takes sources from it.
declare -A named=()
for library in "${!links[@]}"; do
    named[$library]=1
done
while read -r folder; do
    named[$folder]=1
done < <({ calls add_library && calls kestro_program; } | grep -oE '\b[a-z_]+/[A-Za-z0-9_/.-]+\.cpp\b' | cut -d/ -f1)
for folder in */; do
    folder=${folder%/}
    if [ -z "${named[$folder]:-}" ]; then
        echo "error: src/$folder belongs to no target: give it a kestro_library() in src/CMakeLists.txt" >&2
        status=1
    fi
done

# Within game, the contracts are what the world and the progression may ask of the UI, and they name none of the three.
# forbid <folders under src/game> <folders under src/game that they may not include> <why>
forbid() {
    local from=() folder
    for folder in $1; do
        [ -d "game/$folder" ] && from+=("game/$folder")
    done
    if [ ${#from[@]} -gt 0 ] && includes "game/(${2// /|})/" "${from[@]}"; then
        echo "error: $3" >&2
        status=1
    fi
}
forbid "shell progression" "ui" "src/game/shell and src/game/progression reach game/ui only through game/contracts"
forbid "contracts" "shell progression ui" "src/game/contracts declares interfaces and includes no other part of game"
exit $status
