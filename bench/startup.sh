#!/bin/sh
# Start-up time of the editor under Xvfb: from the start of the process to
# the first paint of the map named on the command line, with the splash off
# and on (with it on, the map is drawn underneath the splash).
#   bench/startup.sh [ROM [Bank.Map [runs]]]     (default: the sample ROM, 0.0, 10)
# Needs a build (./tolbrek.sh or ./test.sh) and Xvfb.
set -eu
cd "$(dirname "$0")/.."
rom=$(realpath "${1:-build/TolbrekDemo.gba}")
map=${2:-0.0}
runs=${3:-10}

work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A program folder of its own, so the user's settings stay as they are.
mkdir -p "$work/program" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp build/tolbrek "$work/program/"
cp -r build/Ini "$work/program/"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime"

display=99
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display"

measure() { # splash setting
    ini="$work/program/Ini/Tolbrek.ini"
    sed -i '/^\[Einstellungen\]/,$d' "$ini"
    printf '[Einstellungen]\nSprache=Deutsch\nSplashBeimStart=%s\nBackup=0\nLinkErstellen=0\n' "$1" >>"$ini"
    times=""
    for _ in $(seq "$runs"); do
        start=$(date +%s%3N)
        painted=$(TOLBREK_FIRST_PAINT=quit "$work/program/tolbrek" "$rom" "$map" 0 2>&1 | sed -n 's/^first-paint //p')
        [ -n "$painted" ] || { echo "no first paint (is the map $map there?)" >&2; exit 1; }
        times="$times $((painted - start))"
    done
    echo "$times" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk -v label="$2" '
        { t[NR] = $1 } END { printf "%-12s median %4d ms   min %4d ms   max %4d ms   (%d runs)\n",
                              label, t[int((NR + 1) / 2)], t[1], t[NR], NR }'
}

echo "Process start to the first paint of map $map of $(basename "$rom"):"
measure 0 "splash off"
measure 1 "splash on"
