#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
# Idempotent; works as root or through sudo.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config git clang-format ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6opengl6-dev qt6-image-formats-plugins qt6-qpa-plugins
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  fonts-dejavu-core
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libegl-dev libopengl-dev xvfb xauth
  libzip-dev libpugixml-dev libxml2-dev libxml2-utils libgif-dev libassimp-dev
  libifcplusplus-dev libboost-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  poppler-utils unzip xdg-utils
  fonts-ipafont-gothic
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
