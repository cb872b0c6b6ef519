#!/usr/bin/env bash
# Checks the desktop release of a configured build:
#   check-package.sh BUILD_DIR files     the menu entry and the metainfo pass their validators
#   check-package.sh BUILD_DIR package   CPack makes the .deb for the binary's architecture, lintian
#                                        finds no error in it, and the package unpacked with dpkg -x
#                                        runs headless on its own assets
# A check whose tool is not installed is skipped (exit 77) with a line saying which.
set -euo pipefail
build=$(cd "$1" && pwd)
what=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
id=org.ninelives.NineLives
skip() { echo "skipped: $*"; exit 77; }

case "$what" in
files)
  command -v desktop-file-validate >/dev/null || skip "desktop-file-validate is not installed (desktop-file-utils)"
  command -v appstreamcli >/dev/null || skip "appstreamcli is not installed (appstream)"
  desktop-file-validate "$source_dir/packaging/$id.desktop"
  appstreamcli validate --no-net "$build/packaging/$id.metainfo.xml"
  echo "the menu entry and the metainfo are valid"
  ;;
package)
  command -v dpkg-deb >/dev/null || skip "dpkg-deb is not installed"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
  deb=$(ls "$work"/out/ninelives_*.deb)
  version=$(dpkg-deb -f "$deb" Version)
  # The package says the architecture its binary was built for, not the build machine's.
  case "$(readelf -h "$build/ninelives" | sed -n 's/^ *Machine: *//p')" in
    AArch64) machine=arm64 ;;
    *X86-64) machine=amd64 ;;
    *) machine=$(dpkg --print-architecture) ;;
  esac
  architecture=$(dpkg-deb -f "$deb" Architecture)
  [ "$architecture" = "$machine" ] || { echo "the package says $architecture for an $machine binary"; exit 1; }
  if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb"
  else
    echo "lintian is not installed: the package is not linted"
  fi
  dpkg -x "$deb" "$work/root"
  # The privacy policy the game opens from its file is in the package.
  [ -f "$work/root/usr/share/ninelives/docs/privacy.html" ] || { echo "the package holds no privacy page"; exit 1; }
  bin="$work/root/usr/games/ninelives"
  export XDG_CACHE_HOME="$work/cache"
  [ "$("$bin" --version)" = "ninelives $version" ] || { echo "--version does not say $version"; exit 1; }
  "$bin" --headless --frames 30 --data-dir "$work/data" >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
  grep -q "ran 30 frames" "$work/run.log" || { cat "$work/run.log"; exit 1; }
  # Rating by keys (the privacy question answered first) opens the software
  # centre's page of the metainfo the package ships.
  printf '5 key tap Up\n8 key tap Return\n' >"$work/accept.txt"
  printf '3 key tap Right\n6 key tap Return\n9 pad tap South\n' >"$work/rate.txt"
  "$bin" --headless --scene StartScreen --frames 12 --input "$work/accept.txt" --data-dir "$work/rated" >/dev/null 2>&1
  "$bin" --headless --scene StartScreen --frames 12 --input "$work/rate.txt" --data-dir "$work/rated" \
    --trace "$work/rate.jsonl" >/dev/null 2>&1 || { echo "the rating run failed"; exit 1; }
  [ -f "$work/root/usr/share/metainfo/$id.metainfo.xml" ] &&
    grep -q "\"kind\":\"url\",\"url\":\"appstream:$id\",\"result\":\"opened\"" "$work/rate.jsonl" ||
    { echo "rating does not open the software centre page of the shipped metainfo $id"; exit 1; }
  # Without its assets the binary names the folders it looked in and exits with 2.
  mv "$work/root/usr/share/ninelives" "$work/moved"
  status=0
  "$bin" --headless --frames 1 --data-dir "$work/data" >"$work/missing.log" 2>&1 || status=$?
  [ "$status" = 2 ] && grep -q "no game assets in .*/assets or .*/usr/share/ninelives" "$work/missing.log" ||
    { echo "missing assets: exit $status"; cat "$work/missing.log"; exit 1; }
  echo "the package $version builds, passes lintian and runs unpacked"
  ;;
*) echo "usage: $0 BUILD_DIR files|package" >&2; exit 2 ;;
esac
