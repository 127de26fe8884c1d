#!/usr/bin/env bash
# Builds FreeType and zlib for WebAssembly from Debian's source packages, once, into OUT
# (include/ and lib/). The sources come through a source list of our own, so the machine's
# apt configuration is left as it is. A second run with the libraries in place does nothing.
#   tools/web/build-libs.sh OUT
set -euo pipefail

out=$(realpath -m "${1:?usage: build-libs.sh OUT}")
if [ -f "$out/lib/libfreetype.a" ] && [ -f "$out/lib/libz.a" ]; then exit 0; fi

work="$out/src"
apt_dir="$out/apt"
mkdir -p "$work" "$apt_dir/lists/partial" "$out/include" "$out/lib"
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Debug::NoLocking=1")
if [ -z "$(ls "$apt_dir/lists" | grep -i sources || true)" ]; then
  apt-get "${apt_options[@]}" update -qq
fi

fetch() {  # fetch PACKAGE: unpacks its source under $work and prints the folder
  local package=$1
  local folder
  folder=$(find "$work" -maxdepth 1 -type d -name "$package-*" | head -n 1)
  if [ -z "$folder" ]; then
    (cd "$work" && apt-get "${apt_options[@]}" source -qq --only-source "$package" >/dev/null)
    folder=$(find "$work" -maxdepth 1 -type d -name "$package-*" | head -n 1)
  fi
  [ -n "$folder" ] || { echo "build-libs.sh: the source of $package could not be had" >&2; exit 1; }
  echo "$folder"
}

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

objects="$out/src/objects"
rm -rf "$objects"
mkdir -p "$objects"

zlib=$(fetch zlib)
# The configure script picks a shared build for a cross compiler it does not know; the dozen
# and a half files are compiled here directly instead.
for f in adler32 crc32 deflate inflate inftrees inffast trees zutil compress uncompr \
         gzclose gzlib gzread gzwrite infback; do
  emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$zlib/$f.c" -o "$objects/zlib-$f.o"
done
emar rcs "$out/lib/libz.a" "$objects"/zlib-*.o
cp "$zlib/zlib.h" "$zlib/zconf.h" "$out/include/"

freetype=$(fetch freetype)
# Only what TrueType outlines drawn as one-bit glyphs need: the TrueType driver with its
# tables, the monochrome and smooth rasterisers, and emboldening. Without the compressed-font
# modules FreeType needs no zlib of its own (its bundled copy would clash with ours).
cat > "$objects/ftmodule-web.h" <<MODULES
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
# Compressed fonts (WOFF) are the only thing zlib would be needed for.
sed 's|^#define FT_CONFIG_OPTION_USE_ZLIB|/* no zlib */|' "$freetype/include/freetype/config/ftoption.h" \
  > "$objects/ftoption-web.h"
for f in base/ftsystem base/ftinit base/ftdebug base/ftbase base/ftbitmap base/ftsynth \
         base/ftglyph truetype/truetype sfnt/sfnt raster/raster smooth/smooth; do
  emcc -O2 -DFT2_BUILD_LIBRARY "-DFT_CONFIG_MODULES_H=<ftmodule-web.h>" \
       "-DFT_CONFIG_OPTIONS_H=<ftoption-web.h>" -I"$objects" \
       -I"$freetype/include" -c "$freetype/src/$f.c" -o "$objects/ft-${f//\//-}.o"
done
emar rcs "$out/lib/libfreetype.a" "$objects"/ft-*.o
rm -rf "$out/include/freetype2"
mkdir -p "$out/include/freetype2"
cp -r "$freetype/include/." "$out/include/freetype2/"
echo "wasm FreeType and zlib are in $out"
