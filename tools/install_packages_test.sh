#!/usr/bin/env bash
# Tests tools/install_packages.sh as a user who is not root, with stand-ins for dpkg-query, sudo and apt-get: what it
# prints, and what it asks apt-get for, when packages are missing and sudo is absent, refuses or serves, and when none is.
set -euo pipefail
script="$(cd "$(dirname "$0")" && pwd)/install_packages.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir -p "$bin"
for tool in dirname env; do ln -s "$(command -v "$tool")" "$bin/$tool"; done

# stub <name> <body>: a command of the stand-ins' PATH.
stub() {
    printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$bin/$1"
    chmod +x "$bin/$1"
}
stub id '[ "$1" = -u ] && echo 1000 || echo "uid=1000(player)"'
stub apt-get 'echo "apt-get $*" >>"'"$work"'/apt.log"'

failures=0
# expect <case> <exit code> <stdout> <stderr>: runs the script with the stand-ins as they are now.
expect() {
    local code=0
    rm -f "$work/apt.log"
    env -i PATH="$bin" HOME="$work" "$(command -v bash)" "$script" play >"$work/out" 2>"$work/err" </dev/null || code=$?
    if [ "$code" != "$2" ] || [ "$(cat "$work/out")" != "$3" ] || [ "$(cat "$work/err")" != "$4" ]; then
        echo "FAILED: $1: exit $code, printed:" >&2
        cat "$work/out" "$work/err" >&2
        failures=$((failures + 1))
    fi
}

# Every package is missing but the compiler.
stub dpkg-query '[ "${*: -1}" = clang-19 ] && echo installed || echo not-installed'
missing=$(sed -n '/^\[check\]/q; /^[a-z]/p' "$(dirname "$script")/../packages.txt" | grep -vx clang-19 | tr '\n' ' ')
missing=${missing% }
line="Kestro needs some packages, and sudo is not here. As root, run: apt-get install $missing"

expect "no sudo" 1 "" "$line"

stub sudo 'echo "sudo: a terminal is required to read the password" >&2; echo "sudo: a password is required" >&2; exit 1'
expect "sudo refuses" 1 "" "$line"

stub sudo '[ "$1" = -v ] || "$@"'
expect "sudo serves" 0 "Installing: $missing" ""
expected="apt-get update -qq
apt-get install -y -q --no-install-recommends $missing"
if [ "$(cat "$work/apt.log" 2>/dev/null)" != "$expected" ]; then
    echo "FAILED: sudo serves: apt-get was asked for: $(cat "$work/apt.log" 2>/dev/null)" >&2
    failures=$((failures + 1))
fi

stub dpkg-query 'echo installed'
stub sudo 'echo "sudo was called" >&2; exit 1'
expect "nothing missing" 0 "" ""

if [ "$failures" -gt 0 ]; then
    echo "error: $failures cases of tools/install_packages_test.sh failed" >&2
    exit 1
fi
echo "tools/install_packages.sh: 4 cases passed"
