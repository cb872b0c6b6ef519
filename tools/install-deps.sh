#!/usr/bin/env bash
# Installs the Debian packages the build and the game need, only when some are
# missing, so that a second run costs a dpkg query and nothing more.
# `install-deps.sh clang` also installs the second compiler the clang preset uses.
set -euo pipefail
packages=(
  make cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libglm-dev nlohmann-json3-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-droid-fallback fonts-nanum
  xvfb xauth
  # the desktop release's checks in the tests: the validators and the linter
  desktop-file-utils appstream lintian dpkg-dev
)
if [ "${1:-}" = clang ]; then packages+=(clang); fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
