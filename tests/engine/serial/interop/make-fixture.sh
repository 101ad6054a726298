#!/bin/sh
# Rewrites the formatter-made fixture and its text dump with the platform's own
# binary formatter (Debian: apt-get install mono-mcs mono-runtime). Run by hand
# when SaveInterop.cs changes; the tests only read what this leaves.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
fixtures="$here/../fixtures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -out:"$work/SaveInterop.exe" "$here/SaveInterop.cs"
mono "$work/SaveInterop.exe" write "$fixtures/PlayerData.dat"
mono "$work/SaveInterop.exe" dump "$fixtures/PlayerData.dat" > "$fixtures/PlayerData.txt"
