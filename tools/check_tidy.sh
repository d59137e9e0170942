#!/usr/bin/env bash
# Fails on a finding of clang-tidy (checks in .clang-tidy) in src/, tools/ and tests/, one line each:
# file:line: message [check].
# Reads build/compile_commands.json, so build the default preset first. `tools/check_tidy.sh FILE...` checks only those.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
root_re=$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|#]/\\&/g')

tidy=clang-tidy-19
build=build
if [ ! -f "$build/compile_commands.json" ]; then
    echo "error: $build/compile_commands.json is missing; cmake --preset default writes it" >&2
    exit 1
fi

# The precompiled header's wrapper is a system header, which would hide every finding in the headers it includes: name
# the header itself instead, and drop the precompiled file.
rules=(-e 's/ -Xclang -include-pch -Xclang [^ ]+//' -e 's/ -Winvalid-pch//')
for wrapper in $(grep -oE '[^ ]+/cmake_pch\.hxx( |")' "$build/compile_commands.json" | tr -d ' "' | sort -u); do
    header=$(sed -nE 's/^#include "(.*)"$/\1/p' "$wrapper")
    rules+=(-e "s# -Xclang -include -Xclang $wrapper # -include $header #")
done
mkdir -p "$build/tidy"
sed -E "${rules[@]}" "$build/compile_commands.json" >"$build/tidy/compile_commands.json"

if [ $# -gt 0 ]; then
    files=("$@")
else
    # Generated sources live in build/, and the libraries of others are system headers: neither is checked.
    mapfile -t files < <(sed -nE 's/^ *"file": "(.*)"$/\1/p' "$build/compile_commands.json" | grep -E "^$root_re/(src|tools|tests)/" | sort -u)
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
total=${#files[@]}
echo "clang-tidy: checking $total files"
# One output file a process, so that the findings of two files never interleave, and a mark once it is done.
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "${TIDY_JOBS:-$(nproc)}" sh -c \
    '"$0" -p "$1" --quiet --header-filter="$2" "$4" >>"$3/$$.txt" 2>&1 || true; : >"$3/$$.done"' \
    "$tidy" "$build/tidy" "^$root_re/(src|tools|tests)/" "$out" &
checking=$!
# It takes many minutes on a busy machine: say how far it is, every 30 s.
while kill -0 "$checking" 2>/dev/null; do
    for _ in $(seq 30); do
        kill -0 "$checking" 2>/dev/null || break
        sleep 1
    done
    if kill -0 "$checking" 2>/dev/null; then
        echo "clang-tidy: $(find "$out" -name '*.done' | wc -l) of $total files checked"
    fi
done
wait "$checking"
echo "clang-tidy: all $total files checked"

# A header's finding shows once for each file that includes it.
findings=$(cat "$out"/*.txt | sed -nE -e "s#^$root_re/##" -e 's/,-warnings-as-errors\]$/]/' \
    -e 's/^([^ :]+):([0-9]+):[0-9]+: (warning|error): /\1:\2: /p' -e 's/^(error: .*)/\1/p' | sort -u | sort -t: -k1,1 -k2,2n)
if [ -n "$findings" ]; then
    echo "$findings"
    echo "error: clang-tidy found $(echo "$findings" | wc -l) faults above. Mend each, or where the check is wrong say so on" \
        "its line: // NOLINT(check-name): reason. \`$tidy -p $build/tidy FILE\` shows the whole path of one" >&2
    exit 1
fi
