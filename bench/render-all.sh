#!/bin/sh
# Time of "tolbrek-cli render-all" over an image of 518 maps of the real
# games' sizes: wall time from the start of the process to its end, and the
# processor time it used on all cores (user + system; a figure that a busy
# machine disturbs less; with GNU time installed).
#   bench/render-all.sh [runs]     (default 10)
# Needs a full build (./test.sh).
set -eu
cd "$(dirname "$0")/.."
runs=${1:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/tolbrek_bench --write-render-all-image "$work/maps.gba"
for _ in $(seq "$runs"); do
    rm -rf "$work/out"
    begin=$(date +%s%N)
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f "%U %S" -o "$work/cpu" build/tolbrek-cli render-all "$work/maps.gba" "$work/out" >/dev/null
        awk '{ printf "%d\n", ($1 + $2) * 1000 }' "$work/cpu" >>"$work/cpus"
    else
        build/tolbrek-cli render-all "$work/maps.gba" "$work/out" >/dev/null
    fi
    echo $(( ($(date +%s%N) - begin) / 1000000 )) >>"$work/times"
done
[ "$(ls "$work/out" | wc -l)" -eq 518 ] || { echo "not every map was rendered" >&2; exit 1; }
summary() { # file label
    sort -n "$1" | awk -v label="$2" '{ t[NR] = $1 } END {
        printf "%-28s median %5d ms   min %5d ms   max %5d ms   (%d runs)\n", label, t[int((NR + 1) / 2)], t[1], t[NR], NR }'
}
summary "$work/times" "render-all of 518 maps"
[ -f "$work/cpus" ] && summary "$work/cpus" "  processor time" # needs GNU time
