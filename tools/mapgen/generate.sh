#!/bin/sh
# Generates the quiz map picture and its data file:
#   tools/mapgen/generate.sh OUTDIR
# writes OUTDIR/map.bmp and OUTDIR/Terlix.dat. Installs what is missing first:
# the gmt tools with the GSHHG shorelines (Debian packages) and the pinned
# node packages (npm ci). The same inputs give the same bytes on every run.
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
out=$1
here=$(cd "$(dirname "$0")" && pwd)

# Debian packages: the gmt tools and the GSHHG shoreline, border and river
# data they read (crude, low and intermediate resolution).
debs="gmt gmt-gshhg-low"
missing=""
for p in $debs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
command -v node >/dev/null 2>&1 || missing="$missing nodejs"
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
    echo "mapgen: installing$missing" >&2
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    # shellcheck disable=SC2086
    $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $missing >&2
fi

if [ ! -d "$here/node_modules" ] || [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error) >&2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/mapgen.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$out"
# gmt keeps its session files in the working directory and in GMT_USERDIR
GMT_USERDIR="$work/gmt" GMT_TMPDIR="$work" node "$here/src/main.mjs" "$out" "$work"
