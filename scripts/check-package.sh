#!/bin/sh
# Builds the Debian package from ./build and checks it: lintian finds no
# error in it, its files, that its dependencies resolve, that tolbrek-cli
# works from it and that the editor starts from its desktop entry. Run after
# ./scripts/setup.sh (CI does).
set -eu
cd "$(dirname "$0")/.."
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

(cd build && rm -f tolbrek_*.deb && cpack -G DEB >/dev/null)
deb=$(ls build/tolbrek_*.deb)
echo "Package: $deb"

# Errors fail the check; warnings are shown.
lintian --tag-display-limit 0 --fail-on error "$deb" ||
    { echo "lintian finds errors in the package" >&2; exit 1; }

listing=$(dpkg-deb -c "$deb")
for path in ./usr/bin/tolbrek ./usr/bin/tolbrek-cli ./usr/lib/tolbrek/tolbrek ./usr/lib/tolbrek/tolbrek-cli \
    ./usr/lib/tolbrek/libtolbrek_sound.so ./usr/lib/tolbrek/Ini/Tolbrek.ini ./usr/lib/tolbrek/Ini/Sprachen/English.ini ./usr/lib/tolbrek/ReadMe.txt \
    ./usr/share/applications/tolbrek.desktop ./usr/share/mime/packages/tolbrek.xml \
    ./usr/share/icons/hicolor/scalable/apps/tolbrek.svg ./usr/share/man/man1/tolbrek.1.gz \
    ./usr/share/man/man1/tolbrek-cli.1.gz ./usr/share/doc/tolbrek/copyright ./usr/share/doc/tolbrek/changelog.gz; do
    echo "$listing" | grep -q " $path\( ->.*\)\?$" || { echo "missing in the package: $path" >&2; exit 1; }
done
if echo "$listing" | grep -q "Einstellungen\|tolbrek_tests\|tolbrek_bench"; then
    echo "the package holds files of the build that are not the program's" >&2
    exit 1
fi
dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" || { echo "no Qt dependency" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q "libqt6multimedia6" || { echo "no dependency of the sound module" >&2; exit 1; }
# The dependencies must resolve on this system (nothing is installed).
if [ "$(id -u)" -eq 0 ]; then
    apt-get install -s "./$deb" >/dev/null || { echo "the package's dependencies do not resolve" >&2; exit 1; }
fi

dpkg-deb -x "$deb" "$root"
if ldd "$root/usr/lib/tolbrek/libtolbrek_sound.so" | grep -q "not found"; then
    echo "the sound module's libraries are missing" >&2
    exit 1
fi
"$root/usr/bin/tolbrek-cli" info build/TolbrekDemo.gba | grep -q "^Title: TOLBREK DEMO" ||
    { echo "tolbrek-cli does not work from the package" >&2; exit 1; }

# The editor, started the way the desktop starts it: the Exec line of its entry.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tolbrek.desktop")
program=${exec_line%% *}
[ "$program" = tolbrek ] || { echo "unexpected Exec line: $exec_line" >&2; exit 1; }
# A language is chosen already, so the first-start window does not wait for a click.
printf '\n[Einstellungen]\nSprache=English\nSplashBeimStart=0\n' >>"$root/usr/lib/tolbrek/Ini/Tolbrek.ini"
export HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" XDG_DATA_HOME="$root/home/.local/share"
mkdir -p "$HOME"
started=$(PATH="$root/usr/bin:$PATH" TOLBREK_FIRST_PAINT=quit timeout 60 \
    xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "${exec_line%%%f*}\"\$1\" 0.0" sh "$PWD/build/TolbrekDemo.gba" 2>&1 || true)
echo "$started" | grep -q "^first-paint " || { echo "the editor did not start from its entry:" >&2; echo "$started" >&2; exit 1; }
echo "The package installs the programs, starts from its desktop entry and tolbrek-cli works."
