#!/usr/bin/env bash
# The games service's load benchmark on SQLite and then on a private PostgreSQL (see
# scripts/with-postgres.sh), a few seconds each. Not part of the test suite.
# Usage: scripts/bench-games-load.sh [seconds=4] [clients=32]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-4}"
clients="${2:-32}"
cmake --build "$root/build/release" --target bench_games_load >/dev/null
bench="$root/build/release/bench/bench_games_load"
echo "== SQLite"
"$bench" --seconds "$seconds" --clients "$clients"
echo "== PostgreSQL"
bash "$root/scripts/with-postgres.sh" bash -c "\"$bench\" --seconds $seconds --clients $clients --db \"\$PURSUIT_TEST_PG\""
