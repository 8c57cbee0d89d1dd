#!/usr/bin/env bash
# Fuzzes the save-file reader (src/progress/nrbf) with libFuzzer under ASan + UBSan for
# a bounded time, starting from records our encoder writes. Exits non-zero when the
# fuzzer finds a crash, a hang, a leak or runaway memory; the input that did it is left
# in the output folder (crash-*, timeout-*, oom-*, leak-*).
# Usage: scripts/fuzz-nrbf.sh [seconds=60]   (0: build and write the seeds only)
#   NRBF_FUZZ_DIR   output folder (default build/fuzz-nrbf)
#   NRBF_FUZZ_JOBS  parallel fuzzing processes (default 1)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
out="${NRBF_FUZZ_DIR:-$root/build/fuzz-nrbf}"
jobs="${NRBF_FUZZ_JOBS:-1}"
bash "$root/scripts/install-deps.sh"

flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined
  -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -Wall -Wextra -Werror
  -I "$root/src" -I "$root/tests")
sources=("$root"/src/progress/nrbf/*.cpp "$root/tests/progress/nrbf/peer_cases.cpp")

mkdir -p "$out/obj" "$out/corpus"
echo "fuzz-nrbf: compiling ${#sources[@]} sources"
printf '%s\n' "${sources[@]}" "$root/fuzz/nrbf_reader_fuzz.cpp" "$root/fuzz/nrbf_seeds.cpp" |
  xargs -P "$(nproc)" -I{} sh -c 'clang++ "$@" -c "{}" -o "'"$out"'/obj/$(basename "{}" .cpp).o"' \
    _ "${flags[@]}"
objects=()
for s in "${sources[@]}"; do objects+=("$out/obj/$(basename "$s" .cpp).o"); done
clang++ "${flags[@]}" -fsanitize=fuzzer "${objects[@]}" "$out/obj/nrbf_reader_fuzz.o" -lfmt \
  -o "$out/nrbf_reader_fuzz"
clang++ "${flags[@]}" "${objects[@]}" "$out/obj/nrbf_seeds.o" -lfmt -o "$out/nrbf_seeds"

"$out/nrbf_seeds" "$out/corpus"
corpora=("$out/corpus")
# Inputs that once broke the reader stay in the starting corpus.
if [[ -d "$root/fuzz/corpus/nrbf" ]]; then corpora+=("$root/fuzz/corpus/nrbf"); fi

if ((seconds == 0)); then exit 0; fi
mode=()
if ((jobs > 1)); then mode=(-fork="$jobs"); fi
echo "fuzz-nrbf: fuzzing for ${seconds}s (${jobs} process(es)); findings go to $out"
status=0
# Inputs up to 16 KB: room for the full 63-car directory, short enough to run fast.
"$out/nrbf_reader_fuzz" "${mode[@]}" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
  -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$out/" "${corpora[@]}" || status=$?
if ((status != 0)); then
  echo "fuzz-nrbf: FAILED (exit $status); see the crash/timeout/oom input in $out" >&2
  exit "$status"
fi
echo "fuzz-nrbf: no crash, hang or leak in ${seconds}s"
