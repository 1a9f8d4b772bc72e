#!/bin/sh
# make_big_pgn.sh OUT SIZE_MB [SOURCE_PGN]
# Builds a PGN of at least SIZE_MB megabytes (10^6 bytes) by repeating the
# games of SOURCE_PGN (tests/fixtures/league.pgn by default) under VARIANTS
# renamed copies of each engine: every White and Black value gets a suffix
# " rNN", so the eight league engines become a few hundred names.
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 OUT SIZE_MB [SOURCE_PGN]" >&2
    exit 2
fi
out=$1
size_mb=$2
here=$(cd "$(dirname "$0")" && pwd)
source_pgn=${3:-$here/../tests/fixtures/league.pgn}
variants=${VARIANTS:-40}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

i=0
while [ "$i" -lt "$variants" ]; do
    suffix=$(printf ' r%02d' "$i")
    sed -E "s/^([[:space:]]*\[(White|Black)[[:space:]]+\"[^\"]*)\"\]/\1$suffix\"]/" \
        "$source_pgn" > "$work/$i.pgn"
    i=$((i + 1))
done

target=$((size_mb * 1000000))
: > "$out"
written=0
i=0
while [ "$written" -lt "$target" ]; do
    cat "$work/$i.pgn" >> "$out"
    written=$(wc -c < "$out")
    i=$(((i + 1) % variants))
done
echo "$out: $written bytes"
