#!/usr/bin/env bash
# Installs what is needed, builds and runs every test.
#   scripts/test.sh             the normal build
#   scripts/test.sh --sanitize  the same suite under AddressSanitizer + UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=build
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
bash scripts/build.sh "$@" | tail -n 1
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
