#!/bin/sh
# Sets everything up and starts the editor on the bundled sample ROM
# (or on the ROM given as the first argument).
set -eu
cd "$(dirname "$0")"
./scripts/setup.sh
if [ $# -eq 0 ]; then set -- build/TolbrekDemo.gba; fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting the editor inside Xvfb." >&2
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/tolbrek "$@"
fi
exec build/tolbrek "$@"
