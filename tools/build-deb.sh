#!/usr/bin/env bash
# Builds the Debian package from a copy of the source tree (what git tracks, and new files it
# does not ignore), then checks it with lintian: an error or a warning fails the build.
#
#   tools/build-deb.sh OUT_DIR [--quick]
#
# OUT_DIR receives vandomar_<version>_<arch>.deb and, without --quick, the source package and
# lintian's report (lintian.txt, informational tags included). --quick builds the binary package
# alone, unoptimised and without lintian, for tests that need only what it installs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ] || [ $# -gt 2 ] || { [ $# -eq 2 ] && [ "$2" != --quick ]; }; then
  echo "usage: $0 OUT_DIR [--quick]" >&2
  exit 2
fi
out=$(mkdir -p "$1" && cd "$1" && pwd)
quick=${2:-}
jobs=${JOBS:-$(nproc)}
for tool in dpkg-buildpackage dh lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: $tool is not installed (tools/install-deps.sh installs it)" >&2
    exit 2
  fi
done

work="$out/work"
rm -rf "$work"
mkdir -p "$work/vandomar"
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$here" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -C "$work/vandomar" -xf -
else
  tar -C "$here" --exclude=./build --exclude=node_modules -cf - . | tar -C "$work/vandomar" -xf -
fi

cd "$work/vandomar"
if [ -n "$quick" ]; then
  DEB_BUILD_OPTIONS="noopt nocheck parallel=$jobs" dpkg-buildpackage -b -us -uc >"$out/build.log" 2>&1 ||
    { tail -n 40 "$out/build.log" >&2; exit 1; }
else
  DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc >"$out/build.log" 2>&1 ||
    { tail -n 40 "$out/build.log" >&2; exit 1; }
fi
cd "$work"
rm -f "$out"/vandomar_* "$out"/vandomar-dbgsym_*
mv vandomar_* "$out/"
if ls vandomar-dbgsym_* >/dev/null 2>&1; then mv vandomar-dbgsym_* "$out/"; fi
cd "$out"
rm -rf "$work"
ls "$out"/vandomar_*.deb

if [ -z "$quick" ]; then
  # Informational tags are reported (lintian.txt); errors and warnings fail the build.
  lintian --info --display-info --fail-on error,warning "$out"/vandomar_*.changes >"$out/lintian.txt" 2>&1 ||
    { cat "$out/lintian.txt" >&2; echo "$0: lintian found errors or warnings" >&2; exit 1; }
  cat "$out/lintian.txt"
fi
