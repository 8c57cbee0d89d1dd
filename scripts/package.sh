#!/usr/bin/env bash
# Builds the Debian package of the game: an optimised build in build/package (no tests,
# no benchmarks), then CPack's DEB generator. Prints the package's path last.
# Usage: scripts/package.sh [build-folder]
#   A build folder that is already configured (CI passes build/release) is packaged as
#   it is configured, after building what it lacks; a new one is made as a Release build.
# Install it with `apt-get install ./pursuit_*.deb`, which also pulls in the libraries.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/package}")"
bash "$root/scripts/install-deps.sh" >&2
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPURSUIT_TESTS=OFF -DPURSUIT_BENCH=OFF >&2
fi
cmake --build "$build" >&2
out="$build/packages"
rm -f "$out"/pursuit_*.deb
(cd "$build" && cpack -G DEB -B "$out" >&2)
debs=("$out"/pursuit_*.deb)
[[ -f "${debs[0]}" ]] || { echo "package: CPack made no pursuit_*.deb in $out" >&2; exit 1; }
echo "${debs[0]}"
