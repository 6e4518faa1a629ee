#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test.
# Idempotent: when every package is already present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-5compat-dev qt6-svg-dev
  libqt6sql6-sqlite qt6-webengine-dev qt6-tools-dev qt6-tools-dev-tools
  libqt6opengl6-dev libgl-dev
  libfmt-dev libxerces-c-dev libgoogle-perftools-dev libopenscenegraph-dev libsqlite3-dev
  graphviz libsodium-dev
  libgdal-dev gdal-bin libgeos-dev
  libbenchmark-dev
  xvfb xauth x11-apps imagemagick
  adwaita-icon-theme
  clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
