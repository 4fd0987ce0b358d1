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
# Rebuilds of other trees of the same sources reuse compiled objects where ccache is present.
if command -v ccache >/dev/null; then
  args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
jobs=$(nproc)
cmake -S . -B "$dir" -G Ninja "${args[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
echo "$dir"
