#!/usr/bin/env bash
# Installs what is needed, builds and runs every test.
#   scripts/test.sh             the normal build (tree build)
#   scripts/test.sh --sanitize  the same suite under AddressSanitizer, LeakSanitizer and UBSan
#                               (tree build-asan); leaks of the project's own code fail it
#   scripts/test.sh --sanitize -L fuzz   only the tests with that CTest label (any ctest option)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=build
build_args=()
retry=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-asan
  build_args=(--sanitize)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  # The GL driver's and the desktop bus's own allocations only; see the file.
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # LeakSanitizer's exit-time thread stop now and then crashes while the GL driver's worker
  # threads wind down under load ("Tracer caught signal 11"): fewer of them, and one retry.
  export LP_NUM_THREADS=4
  retry=(--repeat until-pass:2)
fi
# The build's output is kept; on failure its end is shown so the error can be read.
mkdir -p "$dir"
if ! bash scripts/build.sh "${build_args[@]}" > "$dir/build.log" 2>&1; then
  grep -E "error|FAILED|Killed" "$dir/build.log" | head -n 40 >&2 || true
  tail -n 40 "$dir/build.log" >&2
  exit 1
fi
tail -n 1 "$dir/build.log"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "${retry[@]}" "$@"
