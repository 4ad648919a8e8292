#!/bin/sh
# Installs the Debian 12 packages Tolbrek needs (only the missing ones) and
# configures and builds it in ./build. Used by tolbrek.sh and test.sh.
# Arguments: the targets to build (default: everything).
set -eu
cd "$(dirname "$0")/.."

PACKAGES="cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev libsimpleini-dev \
libbenchmark-dev xvfb xauth fonts-dejavu-core qt6-translations-l10n lintian libmgba-dev \
qt6-multimedia-dev"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ $# -gt 0 ]; then
    cmake --build build -j"$(nproc)" --target "$@"
else
    cmake --build build -j"$(nproc)"
fi
