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

# stop <why>: the one line that says what to run as root instead.
stop() {
    echo "Kestro needs some packages, and $1. As root, run: apt-get install ${missing[*]}" >&2
    exit 1
}

as_root=()
if [ "$(id -u)" != 0 ]; then
    # sudo is asked for apt-get alone, as a rule that allows apt-get alone has it: `sudo -l apt-get` says whether it
    # runs apt-get for this user. It may ask for the password here, on the terminal, and remembers it for the apt-get
    # below. What sudo says when it refuses is not shown: the one line says it.
    command -v sudo >/dev/null || stop "sudo is not here"
    sudo -l apt-get >/dev/null 2>&1 || stop "sudo does not run apt-get for you here"
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
if [ ${#as_root[@]} -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
else
    # Not through `env`, nor with DEBIAN_FRONTEND set on sudo's command line, which a rule for apt-get alone refuses:
    # debconf asks on the terminal, if a package asks anything, and asks nothing where there is none.
    sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
