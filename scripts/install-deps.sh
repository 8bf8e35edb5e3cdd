#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Idempotent: does nothing when every package is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libsdl2-mixer-dev libvorbis-dev libasound2-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev libpng-dev
  libcurl4-openssl-dev libssl-dev libgdk-pixbuf-2.0-dev
  libpugixml-dev nlohmann-json3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev libebur128-dev
  espeak-ng sox libsox-fmt-all
  xvfb xauth xdotool
  python3
  fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
