#!/usr/bin/env bash
# Fuzzes the scene file reader for a given time:
#   scripts/fuzz.sh [seconds] [jobs]        defaults: 600 seconds, 1 job
# Installs clang and libFuzzer when missing, writes the seed corpus with the normal build's
# tests, builds build-fuzz/ (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs the target. Inputs it finds collect in build-fuzz/corpus/scenes_reader/; a failing input
# is written to build-fuzz/artifacts/ and the script exits non-zero. Replay one with
#   build-fuzz/tests/fuzz/scenes_reader_fuzzer build-fuzz/artifacts/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-1}

bash scripts/setup.sh
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Seeds: the files the scene file tests write.
bash scripts/build.sh >/dev/null
QT_QPA_PLATFORM=offscreen build/tests/tests_scenes --gtest_filter='ScenesFileTest.WritesFuzzSeedCorpus' >/dev/null

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTARNIC_FUZZ=ON -DTARNIC_BUILD_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target scenes_reader_fuzzer

corpus=build-fuzz/corpus/scenes_reader
mkdir -p "$corpus" build-fuzz/artifacts
cp build/fuzz-corpus/scenes_reader/* "$corpus"/

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024
      -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then args+=(-fork="$jobs"); fi
build-fuzz/tests/fuzz/scenes_reader_fuzzer "${args[@]}" "$corpus"
