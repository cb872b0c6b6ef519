#!/usr/bin/env bash
# Installs the Debian packages the build and the game need, only when some are
# missing, so that a second run costs a dpkg query and nothing more.
#   tools/install-deps.sh            what `make play` needs
#   tools/install-deps.sh test       and what `make test` needs on top (the JDK
#                                    of the Java bridge's tests)
#   tools/install-deps.sh clang      the second compiler the clang preset uses
#   tools/install-deps.sh web        the browser build: the WebAssembly compiler, the
#                                    browser its tests drive, the font and sound shrinkers
# (several may be given).
set -euo pipefail
packages=(
  make cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libglm-dev nlohmann-json3-dev libicu-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-droid-fallback fonts-nanum
  xvfb xauth
  # the desktop release's checks in the tests: the validators and the linter
  desktop-file-utils appstream lintian dpkg-dev
)
for extra in "$@"; do
  case "$extra" in
    # the JVM tests, Android's jni.h (the bridge is built against it too); and the tools used
    # to look at what a run produced: the fairness report as a picture, pixel comparisons of
    # screenshots, profiles, the build cache
    test) packages+=(openjdk-17-jdk-headless android-libnativehelper-dev librsvg2-bin imagemagick valgrind linux-perf ccache) ;;
    clang) packages+=(clang) ;;
    # dpkg-dev brings dpkg-source, which unpacks the dependencies' Debian sources
    web) packages+=(emscripten binaryen nodejs node-acorn chromium fonttools vorbis-tools dpkg-dev) ;;
    *) echo "usage: $0 [test] [clang] [web]" >&2; exit 2 ;;
  esac
done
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
$sudo apt-get -o DPkg::Lock::Timeout=900 update -q
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
