#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing; quiet when all are there.
# GV_CORE_ONLY=1 installs only what the graphics-free core needs (no SDL2, rsvg, JDK or benchmarks).
set -euo pipefail

CORE_PACKAGES=(
  # build
  cmake g++ ninja-build pkg-config
  # base layer: XML property lists (settings store, text dictionaries)
  libpugixml-dev
  # tests
  libgtest-dev libgmock-dev
)
FULL_PACKAGES=(
  # benchmarks
  libbenchmark-dev
  # solver benchmark: the reference solver it is timed against (bench/README.md)
  qqwing
  # engine: window, renderer, input, images, fonts, audio
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  # engine: asks an X server whether a window manager runs before asking it for full screen
  libx11-dev
  # assets: renders the SVG pictures at build time (rsvg-convert); python3 draws the contact sheets
  librsvg2-bin python3
  # the JNI headers of libgridvane.so; javac, javap and a JVM for its tests and the host bridge's
  # JNI test (nm, from g++'s binutils, reads the library's exports)
  default-jdk-headless
  # libgridvane.so shows its frames on the host's OpenGL ES 2 context (EGL, GLES 2 headers); the
  # tests make one offscreen with Mesa (llvmpipe, no display)
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  # benchmarks and window tests: a virtual display, and real X input sent to it
  xvfb xauth xdotool
  # the Debian package (scripts/package.sh): its dependencies worked out, its desktop entry, its
  # AppStream metadata and its manual pages checked
  dpkg-dev desktop-file-utils appstream man-db
)

PACKAGES=("${CORE_PACKAGES[@]}")
if [ "${GV_CORE_ONLY:-0}" != 1 ]; then PACKAGES+=("${FULL_PACKAGES[@]}"); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
