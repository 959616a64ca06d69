#!/bin/bash
# Regenerates every picture and icon into a scratch folder and compares the
# result byte for byte with the committed copies, so the assets can never
# drift from the script that claims to make them.
#
# Usage: check_regenerate.sh [REPO_ROOT]   (default: two folders up from here)
set -u

root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$scratch.log"' EXIT

if ! /usr/bin/python3 "$root/tools/make_pictures.py" "$scratch" >"$scratch.log" 2>&1; then
    echo "make_pictures.py failed:"
    cat "$scratch.log"
    exit 2
fi

status=0
for dir in pictures icon; do
    # diff -rq names files that differ and files present on one side only.
    if ! report=$(diff -rq "$root/assets/$dir" "$scratch/$dir"); then
        echo "$report" | sed -e "s|$scratch/|regenerated |g" -e "s|$root/||g"
        status=1
    fi
done
if [ $status -ne 0 ]; then
    echo "The committed pictures differ from what tools/make_pictures.py draws."
fi
exit $status
