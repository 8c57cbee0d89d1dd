#!/usr/bin/env bash
# Fuzzes the games service's request router and JSON decoders (src/services/api) with
# libFuzzer under ASan + UBSan for a bounded time. Exits non-zero when the fuzzer finds a
# crash, a hang, a leak or runaway memory; the input is left in the output folder.
# Usage: scripts/fuzz-games-api.sh [seconds=60]   (0: build and write the seeds only)
#   GAMES_FUZZ_DIR  output folder (default build/fuzz-games-api)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
out="${GAMES_FUZZ_DIR:-$root/build/fuzz-games-api}"
bash "$root/scripts/install-deps.sh"

flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined
  -fno-sanitize-recover=undefined -Wall -Wextra -Werror -Wno-unused-parameter -I "$root/src")
sources=("$root"/src/services/api/*.cpp "$root"/src/services/backend/games_types.cpp)
mkdir -p "$out/corpus"
echo "fuzz-games-api: compiling"
clang++ "${flags[@]}" -fsanitize=fuzzer "${sources[@]}" "$root/fuzz/games_api_fuzz.cpp" \
  $(pkg-config --cflags --libs libsodium) -o "$out/games_api_fuzz"
clang++ -std=c++20 -O1 "$root/fuzz/games_api_seeds.cpp" -o "$out/games_api_seeds"
"$out/games_api_seeds" "$out/corpus"
if ((seconds == 0)); then exit 0; fi
echo "fuzz-games-api: fuzzing for ${seconds}s; findings go to $out"
status=0
"$out/games_api_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" || status=$?
if ((status != 0)); then
  echo "fuzz-games-api: FAILED (exit $status); see the crash/timeout/oom input in $out" >&2
  exit "$status"
fi
echo "fuzz-games-api: no crash, hang or leak in ${seconds}s"
