#!/usr/bin/env bash
# Installs what is needed, builds and starts the viewer on the generated sample (or on the model
# given as an argument). Without a display it runs under xvfb-run and writes the first complete
# frame to build/viewer-screenshot.png instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh | tail -n 1
viewer=./build/app/tarnic-shading-viewer
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$viewer" "$@"
fi
shot=build/viewer-screenshot.png
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1600x1000x24" "$viewer" --screenshot "$shot" "$@"
echo "No display here: the viewer's first frame is in $shot"
