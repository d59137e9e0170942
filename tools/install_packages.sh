#!/usr/bin/env bash
# Installs what is missing of packages.txt: the game's packages for "play", all of them for "check".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

missing=()
while read -r package; do
    case $package in
        '' | '#'*) continue ;;
        '[check]') [ "$1" = check ] && continue || break ;;
    esac
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
done <"$root/packages.txt"
[ ${#missing[@]} -gt 0 ] || exit 0

as_root=()
if [ "$(id -u)" != 0 ]; then
    # A user whom sudo refuses is told the same as one without it, not what sudo says. It may ask for the password here,
    # on the terminal, and remembers it for the apt-get below.
    if ! command -v sudo >/dev/null || ! sudo -v 2>/dev/null; then
        echo "Kestro needs some packages, and sudo is not here. As root, run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
