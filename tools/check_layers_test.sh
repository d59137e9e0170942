#!/usr/bin/env bash
# Tests tools/check_layers.sh on a small tree laid out like src/: the tree as it is passes, and each planted fault makes
# the check fail and name the file or folder at fault.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# put <file> <line>...: writes the file, with its folders.
put() {
    mkdir -p "$(dirname "$1")"
    printf '%s\n' "${@:2}" >"$1"
}

# A clean tree: three libraries, one of them declared over several lines, and the programs.
clean() {
    rm -rf "$work/src" && mkdir -p "$work/src" && cd "$work/src"
    put CMakeLists.txt \
        'kestro_library(platform Kestro::Fmt)' \
        'kestro_library(kernel platform)  # the services' \
        'kestro_library(game' \
        '    kernel  # the world, the progression, the UI' \
        ')' \
        'add_library(application STATIC main/application.cpp)' \
        'kestro_program(kestro SOURCES main/kestro.cpp USES application)'
    put platform/engine.h '#pragma once'
    put kernel/bus.h '#pragma once' '#include "platform/engine.h"'
    put game/contracts/ui_system.h '#pragma once' '#include "kernel/bus.h"'
    put game/ui/menus.h '#pragma once' '#include "game/contracts/ui_system.h"'
    put game/shell/world.cpp '#include "game/contracts/ui_system.h"' '#include "kernel/bus.h"'
    put game/progression/goals.cpp '#include "game/contracts/ui_system.h"'
    put main/kestro.cpp '#include "game/ui/menus.h"'
    put main/application.cpp '#include "game/shell/world.h"'
}

failures=0
# expect <pass|fail> <what the output names> <case>: checks the tree as the case has left it.
expect() {
    local output outcome=pass
    output=$("$check" "$work/src" 2>&1) || outcome=fail
    if [ "$outcome" != "$1" ] || [[ $output != *"$2"* ]]; then
        echo "check_layers_test: $3: expected the check to $1 naming '$2', it did $outcome with:" >&2
        echo "$output" >&2
        failures=$((failures + 1))
    fi
}

clean
expect pass "" "the clean tree"

clean
put kernel/bus.h '#include "game/contracts/ui_system.h"'
expect fail "kernel/bus.h:1" "an include of a library that the includer does not link"

clean
put kernel/bus.h '#include "../game/contracts/ui_system.h"'
expect fail "kernel/bus.h:1" "an include that climbs out of its library"

clean
put CMakeLists.txt \
    'kestro_library(platform Kestro::Fmt)' \
    'kestro_library(kernel' \
    '    platform)' \
    'kestro_library(game kernel)' \
    'add_library(application STATIC main/application.cpp)'
put kernel/bus.h '#include "game/ui/menus.h"'
expect fail "kernel/bus.h:1" "a library declared over several lines that includes what it does not link"

clean
put tools/helper.cpp '#include "platform/engine.h"'
expect fail "src/tools" "a folder that no target names"

clean
put game/shell/world.cpp '#include "game/ui/menus.h"'
expect fail "game/shell/world.cpp:1" "the world including the UI"

clean
put game/progression/goals.cpp '#include <game/ui/menus.h>'
expect fail "game/progression/goals.cpp:1" "the progression including the UI"

clean
put game/contracts/ui_system.h '#include "game/ui/menus.h"'
expect fail "game/contracts/ui_system.h:1" "the contracts including the UI"

if [ $failures -gt 0 ]; then
    echo "check_layers_test: $failures case(s) failed" >&2
    exit 1
fi
echo "check_layers_test: every case passed"
