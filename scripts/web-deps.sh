#!/usr/bin/env bash
# Installs what the web build needs and builds its libraries for WebAssembly. Debian's packages:
# emscripten (the compiler), dpkg-dev (unpacks source packages), chromium (the browser tests) and
# npm (puppeteer-core, which drives that browser). SDL2, FreeType, pugixml, SDL2_image, SDL2_ttf,
# SDL2_mixer and GoogleTest are built from Debian's source packages into a prefix kept outside the
# checkout, under ${XDG_CACHE_HOME:-$HOME/.cache}/gridvane-web/<hash of this script>, so a second
# run (or a second checkout) finds it ready. Prints the prefix as its last line.
# GV_WEB_PACKAGES_ONLY=1 installs the packages and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(emscripten node-acorn dpkg-dev chromium ninja-build cmake pkg-config)
# A machine whose node came with its own npm keeps it (Debian's npm would conflict with it).
if ! command -v npm >/dev/null; then PACKAGES+=(npm); fi
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then missing+=("$p"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
[ "${GV_WEB_PACKAGES_ONLY:-0}" = 1 ] && exit 0

hash=$(sha256sum "$0" | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/gridvane-web
prefix=$cache/$hash
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# emcc's JavaScript tools need the node modules Debian installs (acorn and kin), where node does not
# look by itself.
export NODE_PATH=/usr/share/nodejs

# Source packages come from the same archive as the binary ones, through a sources file of our own.
src_list=/etc/apt/sources.list.d/gridvane-web-src.sources
if [ ! -f "$src_list" ]; then
  tmp_list=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ "$f" = "$src_list" ] && continue
    grep -q 'deb.debian.org\|Debian' "$f" || continue
    sed -e 's/^Types: .*/Types: deb-src/' "$f" >>"$tmp_list"
    echo >>"$tmp_list"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' >"${tmp_list}.list" || true
  fi
  if [ -s "$tmp_list" ]; then $SUDO install -m 644 "$tmp_list" "$src_list"; fi
  if [ -s "${tmp_list}.list" ]; then $SUDO install -m 644 "${tmp_list}.list" "${src_list%.sources}.list"; fi
  rm -f "$tmp_list" "${tmp_list}.list"
  $SUDO apt-get update -qq
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/gridvane-web-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"

# Unpacks source package NAME into $work/NAME and prints that folder.
unpack() {
  local name=$1
  mkdir -p "$work/dl-$name"
  (cd "$work/dl-$name" && apt-get source --download-only -qq "$name" >/dev/null 2>&1 &&
    dpkg-source -x --no-check ./*.dsc "$work/$name" >/dev/null)
  echo "$work/$name"
}

jobs=${GV_WEB_JOBS:-4}
cmake_build() {
  local src=$1 build=$2
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="-Os" -DCMAKE_CXX_FLAGS="-Os" "$@" >"$build.log" 2>&1 || { cat "$build.log" >&2; return 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -50 "$build.log" >&2; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -50 "$build.log" >&2; return 1; }
}

# A pkg-config file for a static library that writes none of its own.
write_pc() {
  local name=$1 lib=$2 requires=$3
  cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $name
Description: $name (static, WebAssembly)
Version: 0
Requires: $requires
Libs: \${libdir}/$lib
Cflags: -I\${includedir}/SDL2
EOF
}

start=$(date +%s)
echo "Building the web libraries into $prefix" >&2

sdl=$(unpack libsdl2)
cmake_build "$sdl" "$work/b-sdl2" -DSDL_THREADS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

ft=$(unpack freetype)
cmake_build "$ft" "$work/b-freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON

pugi=$(unpack pugixml)
cmake_build "$pugi" "$work/b-pugixml" -DPUGIXML_BUILD_TESTS=OFF

img=$(unpack libsdl2-image)
cmake_build "$img" "$work/b-sdl2-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON
write_pc SDL2_image libSDL2_image.a sdl2

ttf=$(unpack libsdl2-ttf)
cmake_build "$ttf" "$work/b-sdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_FREETYPE=ON
write_pc SDL2_ttf libSDL2_ttf.a "sdl2 freetype2"

mix=$(unpack libsdl2-mixer)
cmake_build "$mix" "$work/b-sdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
write_pc SDL2_mixer libSDL2_mixer.a sdl2

gtest=$(unpack googletest)
cmake_build "$gtest" "$work/b-googletest" -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON

touch "$prefix/.complete"
echo "Web libraries built in $(($(date +%s) - start)) s ($(du -sh "$prefix" | cut -f1))" >&2
echo "$prefix"
