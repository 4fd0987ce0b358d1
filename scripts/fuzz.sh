#!/usr/bin/env bash
# Fuzzes the readers of outside files for a given time:
#   scripts/fuzz.sh [TARGET|all] [seconds] [jobs]     defaults: all, 600 seconds, 1 job each
# Targets: scenes_reader bcf_archive bcf_xml dictionary parameters drawing. "all" runs every
# target at once, each in its own process for the given time.
# Installs clang and libFuzzer when missing, builds build-fuzz/ (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs the targets. Each starts from its saved corpus in
# tests/fuzz/corpus/<target>/ (plus the official BCF archives for bcf_archive); what it finds
# collects in build-fuzz/corpus/<target>/, a failing input goes to build-fuzz/artifacts/<target>/
# and the script exits non-zero. Replay one with
#   build-fuzz/tests/fuzz/<target>_fuzzer build-fuzz/artifacts/<target>/crash-...
# and, once fixed, add it to tests/fuzz/corpus/<target>/ so every build replays it (CTest label
# "fuzz").
set -euo pipefail
cd "$(dirname "$0")/.."
all_targets=(scenes_reader bcf_archive bcf_xml dictionary parameters drawing)
target=all
if [ $# -gt 0 ] && ! [[ "$1" =~ ^[0-9]+$ ]]; then
  target=$1
  shift
fi
seconds=${1:-600}
jobs=${2:-1}
if [ "$target" = all ]; then
  targets=("${all_targets[@]}")
else
  case " ${all_targets[*]} " in
    *" $target "*) targets=("$target") ;;
    *) echo "fuzz.sh: unknown target $target (one of: ${all_targets[*]}, all)" >&2; exit 2 ;;
  esac
fi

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

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTARNIC_FUZZ=ON -DTARNIC_BUILD_BENCHMARKS=OFF \
  -DTARNIC_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --target "${targets[@]/%/_fuzzer}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus" "build-fuzz/artifacts/$t"
  cp -n tests/fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  if [ "$t" = bcf_archive ]; then cp -n tests/data/bcf/*.bcf* "$corpus"/; fi
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024
        -artifact_prefix="build-fuzz/artifacts/$t/" -print_final_stats=1)
  if [ "$jobs" -gt 1 ]; then args+=(-fork="$jobs"); fi
  build-fuzz/tests/fuzz/"$t"_fuzzer "${args[@]}" "$corpus" >"build-fuzz/$t.log" 2>&1 &
  pids+=($!)
  echo "fuzzing $t for $seconds s (log build-fuzz/$t.log)"
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "${targets[$i]}: failed, see build-fuzz/${targets[$i]}.log and build-fuzz/artifacts/${targets[$i]}/" >&2
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/${targets[$i]}.log" \
    | sed "s/^/${targets[$i]}: /" || true
done
exit $status
