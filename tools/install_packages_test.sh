#!/usr/bin/env bash
# Tests tools/install_packages.sh as a user who is not root, with stand-ins for dpkg-query, sudo and apt-get: what it
# prints, and what it asks apt-get for, when packages are missing and sudo is absent, refuses, or runs apt-get alone,
# when the user is root, and when none is missing.
set -euo pipefail
script="$(cd "$(dirname "$0")" && pwd)/install_packages.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir -p "$bin"
ln -s "$(command -v dirname)" "$bin/dirname"

# stub <name> <body>: a command of the stand-ins' PATH.
stub() {
    printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$bin/$1"
    chmod +x "$bin/$1"
}
# The user's id, 1000 unless `uid` says otherwise.
stub id 'echo "$uid"'
# What apt-get is asked for, and the front end that debconf is told to use where one is.
stub apt-get 'echo "apt-get $*${DEBIAN_FRONTEND:+ (DEBIAN_FRONTEND=$DEBIAN_FRONTEND)}" >>"'"$work"'/apt.log"'

failures=0
# expect <case> <exit code> <stdout> <stderr>: runs the script with the stand-ins as they are now.
expect() {
    local code=0
    rm -f "$work/apt.log"
    env -i PATH="$bin" HOME="$work" uid="${uid:-1000}" "$(command -v bash)" "$script" play \
        >"$work/out" 2>"$work/err" </dev/null || code=$?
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

expect "no sudo" 1 "" "Kestro needs some packages, and sudo is not here. As root, run: apt-get install $missing"

# Without a terminal, sudo cannot ask for the password.
refused="Kestro needs some packages, and sudo does not run apt-get for you here. As root, run: apt-get install"
refused="$refused $missing"
stub sudo 'echo "sudo: a terminal is required to read the password" >&2; echo "sudo: a password is required" >&2; exit 1'
expect "sudo cannot ask for the password" 1 "" "$refused"
stub sudo '[ "$1" = -l ] && exit 1; echo "Sorry, user player may not run sudo here." >&2; exit 1'
expect "sudo allows nothing" 1 "" "$refused"

# apt-get told <case> <what it was asked for>: compares the calls of apt-get.
apt_told() {
    if [ "$(cat "$work/apt.log" 2>/dev/null)" != "$2" ]; then
        echo "FAILED: $1: apt-get was asked for: $(cat "$work/apt.log" 2>/dev/null)" >&2
        failures=$((failures + 1))
    fi
}
# A rule that lets the user run apt-get and nothing else, nor set a variable for it.
stub sudo 'case $1 in
    -l) [ "$2" = apt-get ] && echo /usr/bin/apt-get && exit 0 ;;
    apt-get) "$@"; exit ;;
    *=*) echo "sudo: sorry, you are not allowed to set the following environment variables: ${1%%=*}" >&2 ;;
    *) echo "Sorry, user player is not allowed to execute '\''$*'\'' as root." >&2 ;;
esac
exit 1'
expect "sudo runs apt-get alone" 0 "Installing: $missing" ""
apt_told "sudo runs apt-get alone" "apt-get update -qq
apt-get install -y -q --no-install-recommends $missing"

stub sudo 'echo "sudo was called" >&2; exit 1'
uid=0 expect "root" 0 "Installing: $missing" ""
apt_told "root" "apt-get update -qq
apt-get install -y -q --no-install-recommends $missing (DEBIAN_FRONTEND=noninteractive)"

stub dpkg-query 'echo installed'
stub sudo 'echo "sudo was called" >&2; exit 1'
expect "nothing missing" 0 "" ""

if [ "$failures" -gt 0 ]; then
    echo "error: $failures cases of tools/install_packages_test.sh failed" >&2
    exit 1
fi
echo "tools/install_packages.sh: 6 cases passed"
