#!/usr/bin/env bash
# scripts/apt-sources on scratch trees: which files it finds apt's sources
# in. Each case lays out a tree's etc/apt and names the files expected, in
# order, or "none" when the script must fail.
#
#   aptsourcestest.sh SCRIPT
set -euo pipefail
script="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

deb822='Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'
one_line='deb http://deb.debian.org/debian bookworm main'

failures=0
# check NAME EXPECTED: runs the script on the tree $scratch/NAME.
check() {
    local name="$1" expected="$2" actual status=0
    actual="$("$script" "$scratch/$name" 2>&1)" || status=$?
    if [ "$expected" = none ]; then
        if [ "$status" -eq 0 ]; then
            echo "FAIL $name: found sources where there are none: $actual"
            failures=$((failures + 1))
            return
        fi
        actual=none
    fi
    expected="${expected//@/$scratch/$name}"
    if [ "$actual" != "$expected" ]; then
        printf 'FAIL %s:\n  expected: %s\n  actual:   %s\n' "$name" "$expected" "$actual"
        failures=$((failures + 1))
    else
        echo "PASS $name"
    fi
}

tree() {
    mkdir -p "$scratch/$1/etc/apt/sources.list.d"
}

# Only a deb822 file under sources.list.d, as Debian 12 installs it: no
# sources.list at all.
tree deb822-only
echo "$deb822" >"$scratch/deb822-only/etc/apt/sources.list.d/debian.sources"
check deb822-only "@/etc/apt/sources.list.d/debian.sources"

# The main list first, then the folder's files by name; names apt ignores
# (another extension, a disabled copy) and a main list of comments only are
# left out.
tree mixed
echo "# moved to sources.list.d" >"$scratch/mixed/etc/apt/sources.list"
echo "$deb822" >"$scratch/mixed/etc/apt/sources.list.d/debian.sources"
echo "$one_line" >"$scratch/mixed/etc/apt/sources.list.d/backports.list"
echo "$one_line" >"$scratch/mixed/etc/apt/sources.list.d/old.list.disabled"
echo "$one_line" >"$scratch/mixed/etc/apt/sources.list.d/notes.txt"
check mixed "@/etc/apt/sources.list.d/backports.list
@/etc/apt/sources.list.d/debian.sources"

# The classic layout: one sources.list and an empty folder.
tree classic
echo "$one_line" >"$scratch/classic/etc/apt/sources.list"
check classic "@/etc/apt/sources.list"

# No source anywhere.
tree empty
check empty none

[ "$failures" -eq 0 ]
