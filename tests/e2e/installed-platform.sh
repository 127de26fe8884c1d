#!/usr/bin/env bash
# The platform installed on its own: `cmake --install` into a temporary prefix, the quiz
# installed from copies of the two disks, then the source tree and the build folder hidden (an
# empty folder mounted over each, in a mount namespace of the test's own) while the installed
# quiz is started from its menu entry. installed-platform.py does the installing and checking.
#
#   installed-platform.sh BUILD_DIR SOURCE_DIR OUTPUT_DIR
#
# Exits 77 (skipped) when no mount namespace can be had here.
set -euo pipefail

build=$(cd "$1" && pwd -P)
source=$(cd "$2" && pwd -P)
out=$3
here=$(cd "$(dirname "$0")" && pwd -P)

# Root makes a mount namespace of its own; a user needs a user namespace round it.
namespace=(unshare --mount)
[ "$(id -u)" -eq 0 ] || namespace+=(--map-root-user)
if ! "${namespace[@]}" true 2>/dev/null; then
  echo "SKIPPED: cannot make a mount namespace here (${namespace[*]} failed)," \
       "so the build folder cannot be hidden" >&2
  exit 77
fi
. "$here/support/preamble.sh"
e2e_need strace Xvfb
if [ ! -f "$build/disks/disk1/setup.inf" ]; then
  echo "$0: the installation disks are not built: build the target disks" >&2
  exit 2
fi

work=$(mktemp -d /tmp/vandomar-installed.XXXXXX)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
mkdir -p "$out"

for component in platform progman; do
  cmake --install "$build" --prefix "$work/prefix" --component "$component" >>"$work/install.log"
done
cp -r "$build/disks" "$work/disks"
# What runs after the hiding comes from outside both trees.
cp "$here/installed-platform.py" "$here/lsan-suppressions.txt" "$work/"
mkdir "$work/support" && cp "$here/support/traces.py" "$work/support/"

status=0
# The build folder first: it may lie inside the source tree, which then covers it.
WORK="$work" "${namespace[@]}" bash -c '
  set -e
  cd /
  for folder in "$@"; do mount -t tmpfs -o ro,size=1m hidden "$folder"; done
  exec python3 "$WORK/installed-platform.py" "$WORK" "$@"
' hide "$build" "$source" || status=$?
cp "$work"/*.png "$out/" 2>/dev/null || true
exit "$status"
