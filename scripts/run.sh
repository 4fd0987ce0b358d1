#!/usr/bin/env bash
# Installs what is needed, builds and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh | tail -n 1
./build/app/tarnic-shading version
