#!/bin/sh
# Start-up time and memory of the editor under Xvfb, against the floor of an
# empty Qt window with a menu bar and five tabs (bench/floor), measured in the
# same run, each round starting the three one after the other:
#   - process start to the first paint of the map named on the command line,
#     with the splash off and on (with it on, the map is drawn underneath);
#   - the peak resident memory (VmHWM) once that first paint has settled, and
#     after visiting 20 maps of the list one after the other (splash off).
#   bench/startup.sh [ROM [Bank.Map [runs]]]     (default: the sample ROM, 0.0, 10)
# Needs a full build (./test.sh, which builds the floor too) and Xvfb.
set -eu
cd "$(dirname "$0")/.."
rom=$(realpath "${1:-build/TolbrekDemo.gba}")
map=${2:-0.0}
runs=${3:-10}
visits=20

work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A program folder of its own, so the user's settings stay as they are.
mkdir -p "$work/program" "$work/home" "$work/runtime" "$work/results"
chmod 700 "$work/runtime"
cp build/tolbrek build/tolbrek_floor "$work/program/"
cp -r build/Ini "$work/program/"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime"

display=99
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display"

settings() { # splash setting
    ini="$work/program/Ini/Tolbrek.ini"
    sed -i '/^\[Einstellungen\]/,$d' "$ini"
    printf '[Einstellungen]\nSprache=Deutsch\nSplashBeimStart=%s\nBackup=0\nLinkErstellen=0\n' "$1" >>"$ini"
}

# One start: appends the first-paint delay and the probe's figures to the
# files of the label. Arguments: label, visits, program and its arguments.
start() {
    label=$1 wanted=$2
    shift 2
    begin=$(date +%s%3N)
    out=$(TOLBREK_FIRST_PAINT=quit TOLBREK_VISIT_MAPS=$wanted timeout 60 "$@" 2>&1) || true
    painted=$(echo "$out" | sed -n 's/^first-paint //p')
    [ -n "$painted" ] || { echo "$label: no first paint (is the map $map there?)" >&2; echo "$out" >&2; exit 1; }
    echo $((painted - begin)) >>"$work/results/$label.time"
    echo "$out" | sed -n 's/^peak-memory //p' >>"$work/results/$label.peak"
    echo "$out" | sed -n 's/^visited-peak-memory //p' >>"$work/results/$label.visited"
}

for _ in $(seq "$runs"); do
    start floor 0 "$work/program/tolbrek_floor"
    settings 0
    start off "$visits" "$work/program/tolbrek" "$rom" "$map" 0
    settings 1
    start on 0 "$work/program/tolbrek" "$rom" "$map" 0
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
range() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR) printf "%d-%d", v[1], v[NR] }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

r="$work/results"
floor_ms=$(median "$r/floor.time")
floor_kib=$(median "$r/floor.peak")
echo "$(basename "$rom"), map $map, $runs runs each (medians; ranges in brackets):"
printf '%-34s %6s ms (%s)   %7s MiB\n' "empty window (floor)" "$floor_ms" "$(range "$r/floor.time")" "$(mib "$floor_kib")"
for label in off on; do
    ms=$(median "$r/$label.time")
    kib=$(median "$r/$label.peak")
    printf '%-34s %6s ms (%s)   %7s MiB   %s x the floor, +%s MiB\n' "Tolbrek, splash $label" "$ms" \
        "$(range "$r/$label.time")" "$(mib "$kib")" "$(awk -v a="$ms" -v b="$floor_ms" 'BEGIN { printf "%.2f", a / b }')" \
        "$(mib $((kib - floor_kib)))"
done
kib=$(median "$r/off.visited")
printf '%-34s %6s                %7s MiB   +%s MiB\n' "Tolbrek after visiting $visits maps" "" "$(mib "$kib")" \
    "$(mib $((kib - floor_kib)))"
