#!/usr/bin/env bash
# Installs exactly the Debian 12 packages the project builds, tests and runs with.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libbullet-dev libgl1-mesa-dri libgl-dev xvfb xauth
  nlohmann-json3-dev libsqlite3-dev sqlite3 libspdlog-dev libfmt-dev
  libimgui-dev libglm-dev libstb-dev uuid-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev imagemagick
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
