#!/usr/bin/env bash
# Checks the game as a user gets it. Builds the Debian package (scripts/package.sh) and:
#   - asks apt whether `apt-get install ./pursuit_*.deb` would go through (a dry run:
#     it resolves the Depends against this machine's packages, installs nothing);
#   - checks the Depends name the libraries the game links and loads;
#   - validates the desktop entry, the AppStream metainfo and the manual page;
#   - unpacks it into a temporary root, and installs the build into a temporary prefix
#     with `cmake --install`, and runs each installed game from another folder:
#     --version; a headless run that must give the build folder's checksum; and the
#     desktop entry's command in a window under Xvfb, which must find the installed
#     assets, then again with the assets gone, which it must notice.
# The package is unpacked, not installed: CI runs on a machine other builds share, and
# a real install would change its /usr under them.
# Usage: scripts/test-package.sh [build-folder]   (as scripts/package.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/package}")"
deb="$(bash "$root/scripts/package.sh" "$build" | tail -1)"
echo "test-package: $deb"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "test-package: FAILED: $*" >&2
  exit 1
}
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
app_id="$(sed -n 's/^PURSUIT_APP_ID:STRING=//p' "$build/CMakeCache.txt")"

# What apt would do on `apt-get install ./pursuit_*.deb`.
apt-get install --simulate --no-install-recommends "$deb" >"$tmp/apt.log" 2>&1 ||
  fail "apt-get cannot install it: $(cat "$tmp/apt.log")"
grep -q '^Inst pursuit ' "$tmp/apt.log" || fail "apt-get would not install it: $(cat "$tmp/apt.log")"
depends="$(dpkg-deb --field "$deb" Depends)"
for need in libc6 libstdc++6 libsdl2-2.0-0 libepoxy0 libsqlite3-0 libfmt libbullet \
  fonts-dejavu-core libgl1; do
  [[ "$depends" == *"$need"* ]] || fail "Depends has no $need: $depends"
done

dpkg-deb -x "$deb" "$tmp/root"
share="$tmp/root/usr/share"
for f in bin/pursuit "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
  share/man/man6/pursuit.6.gz share/pursuit/announcer/00_giant.wav \
  "share/icons/hicolor/48x48/apps/$app_id.png" "share/icons/hicolor/256x256/apps/$app_id.png"; do
  [[ -f "$tmp/root/usr/$f" ]] || fail "the package has no /usr/$f"
done
desktop-file-validate "$share/applications/$app_id.desktop" || fail "desktop entry"
grep -qx "Exec=pursuit" "$share/applications/$app_id.desktop" || fail "desktop entry: Exec"
appstreamcli validate --no-net --pedantic "$share/metainfo/$app_id.metainfo.xml" ||
  fail "AppStream metainfo"
zcat "$share/man/man6/pursuit.6.gz" >"$tmp/pursuit.6"
groff -man -Tutf8 -ww -z "$tmp/pursuit.6" 2>"$tmp/groff.log" && [[ ! -s "$tmp/groff.log" ]] ||
  fail "manual page: $(cat "$tmp/groff.log")"
if ldd "$tmp/root/usr/bin/pursuit" | grep -q 'not found'; then
  fail "libraries not found: $(ldd "$tmp/root/usr/bin/pursuit" | grep 'not found')"
fi

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null

# The same run as the build folder's program, from a folder that is neither.
mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
run=(--headless --seconds 10 --seed 1 --stage 0 --car 0 --autopilot)
expected="$(env -u PURSUIT_ASSETS "$build/src/app/pursuit" "${run[@]}" --data-dir "$tmp/data0" 2>/dev/null |
  grep -o 'checksum=[^ ]*')" || fail "the build folder's game gave no checksum"
# Started as the desktop entry starts it, in a window (Xvfb, software GL) with SDL's
# dummy sound device, so that the sounds, the announcer's among them, are loaded.
exec_line="$(sed -n 's/^Exec=//p' "$share/applications/$app_id.desktop")"
windowed() {  # folder of the game, data folder, stderr file
  PATH="$1:$PATH" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
    xvfb-run -a -s '-screen 0 640x480x24' env -u PURSUIT_ASSETS $exec_line \
    --frames 30 --screenshot "$2/shot.png" --data-dir "$2" >/dev/null 2>"$3"
}
for game in "$tmp/root/usr/bin/pursuit" "$tmp/prefix/bin/pursuit"; do
  [[ "$("$game" --version)" == "pursuit $version" ]] || fail "$game --version: $("$game" --version)"
  data="$(mktemp -d -p "$tmp")"
  env -u PURSUIT_ASSETS "$game" "${run[@]}" --data-dir "$data" >"$tmp/out.log" 2>"$tmp/err.log" ||
    fail "$game exited with $?: $(cat "$tmp/err.log")"
  summary="$(tail -1 "$tmp/out.log")"
  [[ "$summary" == *"$expected"* ]] || fail "$game: '$summary' has not $expected"
  bin="$(dirname "$game")"
  windowed "$bin" "$(mktemp -d -p "$tmp")" "$tmp/err.log" || fail "$exec_line: $(cat "$tmp/err.log")"
  if grep -q 'not found' "$tmp/err.log"; then fail "$game: $(cat "$tmp/err.log")"; fi
  # Without its shipped files the game still runs, and says what it misses.
  assets="$(dirname "$bin")/share/pursuit"
  mv "$assets" "$assets.away"
  windowed "$bin" "$(mktemp -d -p "$tmp")" "$tmp/err.log" || fail "$game without assets exited with $?"
  grep -q "announcer folder \"$assets/announcer\" not found" "$tmp/err.log" ||
    fail "$game without assets: no word of the missing announcer: $(cat "$tmp/err.log")"
  mv "$assets.away" "$assets"
  echo "test-package: $game: $summary"
done
echo "test-package: the package and the install work"
