#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing; quiet when all are there.
set -euo pipefail

PACKAGES=(
  # build
  cmake g++ ninja-build pkg-config
  # base layer: XML property lists (settings store, text dictionaries)
  libpugixml-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # solver benchmark: the reference solver it is timed against (bench/README.md)
  qqwing
  # engine: window, renderer, input, images, fonts, audio
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  # assets: renders the SVG pictures at build time (rsvg-convert); python3 draws the contact sheets
  librsvg2-bin python3
  # tests: javac and a JVM for the host bridge's JNI test
  default-jdk-headless
  # benchmarks and window tests: a virtual display, and real X input sent to it
  xvfb xauth xdotool
)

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
