#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window when a
# display exists, otherwise a short headless demo run that prints its summary.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" --target pursuit
game="$root/build/release/src/app/pursuit"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$game" "$@"
fi
echo "run-game: no display, so a 20 s headless run with the autopilot"
exec "$game" --headless --autopilot --seconds 20 --seed 1 "$@"
