#!/bin/sh
# Sets everything up and starts the editor on the bundled sample ROM
# (or on the ROM given as the first argument). Builds only what it starts:
# the editor, the command-line tool and the sample ROM (./test.sh builds the tests).
set -eu
cd "$(dirname "$0")"
./scripts/setup.sh tolbrek tolbrek-cli tolbrek_ini tolbrek_sample
if [ $# -eq 0 ]; then set -- build/TolbrekDemo.gba; fi
# Qt wants a runtime folder of the user's own; a session without a desktop
# login (ssh, a container, DISPLAY set by hand) has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/tolbrek-runtime-$(id -u)"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: the editor runs inside a virtual display (Xvfb), where you cannot see it." >&2
    echo "Stop it with Ctrl+C. To see it, run ./tolbrek.sh on a desktop or with DISPLAY set." >&2
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/tolbrek "$@"
fi
exec build/tolbrek "$@"
