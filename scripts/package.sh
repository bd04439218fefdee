#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB in build/), installs it, runs the installed game to its
# main menu and the installed gridvane-cli on a puzzle, checks the desktop entry, the AppStream
# metadata and the manual pages, then removes it again. As root the package is installed on the
# machine with dpkg (and removed); otherwise it is unpacked into a scratch root. Prints the
# package's path last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$("$root/scripts/build.sh" | tail -n 1)
(cd "$build_dir" && cpack -G DEB >&2)
deb=$(ls -t "$build_dir"/gridvane_*.deb | head -n 1)
echo "package: $deb" >&2
dpkg-deb -f "$deb" Package Version Depends >&2

scratch=$(mktemp -d)
cleanup() {
  if [ "${installed:-0}" = 1 ]; then dpkg -r gridvane >/dev/null; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
if [ "$(id -u)" -eq 0 ]; then
  dpkg -i "$deb" >&2
  installed=1
  prefix=""
else
  dpkg-deb -x "$deb" "$scratch/root"
  prefix="$scratch/root"
fi

fail() { echo "package check failed: $*" >&2; exit 1; }
for f in /usr/bin/gridvane /usr/bin/gridvane-cli /usr/share/gridvane/resources/-ipad/grid.png \
         /usr/share/applications/com.wexmoor.Gridvane.desktop \
         /usr/share/metainfo/com.wexmoor.Gridvane.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/com.wexmoor.Gridvane.svg \
         /usr/share/icons/hicolor/48x48/apps/com.wexmoor.Gridvane.png \
         /usr/share/man/man1/gridvane-cli.1.gz /usr/share/man/man6/gridvane.6.gz; do
  [ -e "$prefix$f" ] || fail "$f is missing"
done
desktop-file-validate "$prefix/usr/share/applications/com.wexmoor.Gridvane.desktop" >&2
appstreamcli validate --no-net "$prefix/usr/share/metainfo/com.wexmoor.Gridvane.metainfo.xml" >&2
for page in man1/gridvane-cli.1.gz man6/gridvane.6.gz; do
  warnings=$(man --warnings -l "$prefix/usr/share/man/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# The installed game finds its resources from where it is installed and opens the main menu.
(cd "$scratch" && printf 'wait 1.5\nexpect image=classic_plus.png\nquit\n' |
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/usr/bin/gridvane" --headless --language en \
    --data-dir "$scratch/data" --script - >&2) || fail "the installed game did not reach its main menu"
puzzles="$root/../shared/data/hardest.txt"
[ -f "$puzzles" ] || puzzles="$root/tests/data/hardest.txt"
solved=$(head -n 1 "$puzzles" | "$prefix/usr/bin/gridvane-cli" solve -)
echo "$solved" | grep -q '^line 1: 1 unique' || fail "gridvane-cli solve printed: $solved"
echo "installed and ran: $solved" | head -n 1 >&2
echo "$deb"
