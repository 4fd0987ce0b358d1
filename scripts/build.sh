#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh [--sanitize] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
args=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-asan
  args+=(-DTARNIC_SANITIZE=ON -DTARNIC_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
jobs=$(nproc)
cmake -S . -B "$dir" -G Ninja "${args[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
echo "$dir"
