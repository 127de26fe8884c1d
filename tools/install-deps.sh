#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
#   install-deps.sh          what building and running on Linux need
#   install-deps.sh --web    and the browser build's compiler (make web)
#   install-deps.sh --test   and everything the tests need: the browser build, Chromium, and the
#                            browser tests' driver from the npm registry
set -euo pipefail

want_web=0
want_tests=0
case "${1:-}" in
  "") ;;
  --web) want_web=1 ;;
  --test) want_web=1; want_tests=1 ;;
  *) echo "usage: install-deps.sh [--web | --test]" >&2; exit 2 ;;
esac

packages=(
  build-essential cmake ninja-build pkg-config
  zlib1g-dev libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev fonts-liberation
  libgtest-dev googletest
  xvfb xdotool x11-apps x11-utils imagemagick desktop-file-utils strace
  dpkg-dev debhelper lintian appstream
  clang clang-format
)
# The browser build: the compiler, and dpkg-source to unpack FreeType's and zlib's sources.
if [ $want_web -eq 1 ]; then packages+=(emscripten dpkg-dev); fi
if [ $want_tests -eq 1 ]; then
  packages+=(chromium)
  # Node.js 20 or later, Debian's or another, with npm.
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver, from the npm registry, at the version the lock file names.
tests_web="$(dirname "$0")/../tests/web"
if [ $want_tests -eq 1 ] && [ ! -d "$tests_web/node_modules/playwright-core" ]; then
  (cd "$tests_web" && npm ci --no-audit --no-fund --loglevel=error)
fi

