#!/usr/bin/env bash
# The 64-bit ARM build, made on an amd64 Debian machine and run under qemu-user:
#   tools/arm64.sh chroot     make the Debian 12 chroot (cached, see below) and stop
#   tools/arm64.sh test       cross-build the release preset with its tests (build/arm64), run the
#                             whole ctest suite under qemu, then compare bot runs of the street with
#                             the native build byte for byte (tools/trace-compare.sh)
#   tools/arm64.sh traces     that comparison alone, on the builds as they are
#   tools/arm64.sh package    cross-build and make build/arm64/ninelives_VERSION_arm64.deb; lintian
#                             checks it as it checks the amd64 one
#   tools/arm64.sh sanitize   the dev preset (ASan+UBSan) cross-built (build/arm64-dev) and its suite
#                             under qemu; LeakSanitizer cannot run under emulation (detect_leaks=0)
#   tools/arm64.sh shell      a shell in the chroot, with the clone mounted
# The chroot lives outside the clone, in ${XDG_CACHE_HOME:-~/.cache}/ninelives/arm64-bookworm (or
# NL_ARM64_CACHE), and is made again only when its package list below changes. It holds the cross
# toolchain beside the :arm64 packages of every dependency; the clone is mounted in it at its own
# path, so that the build folders and every path in them are the same inside and out.
# Needs root (mounts, chroot, binfmt). qemu-aarch64 is registered with binfmt_misc only when no
# registration exists, and only a registration made here is removed; every mount made here is
# undone on every exit path, failures and interruptions included.
set -euo pipefail
command=${1:-}
case "$command" in chroot | test | traces | package | sanitize | shell) ;;
*) echo "usage: $0 chroot|test|traces|package|sanitize|shell" >&2; exit 2 ;;
esac
repo=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-6}
cache=${NL_ARM64_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ninelives}
root=$cache/arm64-bookworm
step() { printf '%s arm64: %s\n' "$(date -u +%H:%M:%S)" "$*"; }

if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "arm64: needs root (mounts, chroot, binfmt), and sudo is missing" >&2; exit 1; }
  # The chroot stays in the calling user's cache folder.
  exec sudo JOBS="$jobs" NL_ARM64_CACHE="$cache" "$0" "$@"
fi

# The host's tools: the chroot maker, the emulator and its binfmt description.
host_packages=(mmdebstrap qemu-user-static binfmt-support)
missing=()
for p in "${host_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  step "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=900 update -q
  apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
fi

# Everything below runs in a mount namespace of its own: what it mounts is private to this run and
# gone with it even if it is killed; the trap undoes it in order all the same.
if [ -z "${NL_ARM64_UNSHARED:-}" ]; then
  NL_ARM64_UNSHARED=1 exec unshare --mount --propagation private "$0" "$@"
fi

# One run at a time: a second would share the chroot and the binfmt registration the first removes.
mkdir -p "$cache"
exec 9>"$cache/arm64.lock"
flock 9

mounts=()
binfmt=/proc/sys/fs/binfmt_misc
mounted_binfmt=""
registered=""
cleanup() {
  local status=$? i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || echo "arm64: could not unmount ${mounts[i]}" >&2
  done
  if [ -n "$registered" ]; then update-binfmts --disable qemu-aarch64 || echo "arm64: could not remove qemu-aarch64 from binfmt_misc" >&2; fi
  if [ -n "$mounted_binfmt" ]; then umount "$binfmt" || true; fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# arm64 programs started by arm64 programs (the tests start the game) need the kernel to hand them
# to qemu. Debian's registration fixes the interpreter at registration, so it works in the chroot.
if [ ! -e "$binfmt/register" ]; then
  mount -t binfmt_misc binfmt_misc "$binfmt"
  mounted_binfmt=1
fi
if [ ! -e "$binfmt/qemu-aarch64" ]; then
  update-binfmts --enable qemu-aarch64
  registered=1
  step "registered qemu-aarch64 with binfmt_misc for this run"
elif ! grep -qx enabled "$binfmt/qemu-aarch64"; then
  echo "arm64: qemu-aarch64 is registered with binfmt_misc but disabled; enable it (update-binfmts --enable qemu-aarch64)" >&2
  exit 1
fi

# What the chroot holds: the native build tools and checkers (amd64), the cross toolchain, and the
# :arm64 packages of every dependency, the arm64 JDK for the Java bridge's tests and the sanitizer
# runtimes the dev preset's programs load under qemu.
chroot_packages=(
  crossbuild-essential-arm64 cmake ninja-build make pkg-config file qemu-user-static
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
  libbox2d-dev:arm64 libglm-dev nlohmann-json3-dev libicu-dev:arm64 libcli11-dev
  libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
  openjdk-17-jdk-headless:arm64 libasan8:arm64 libubsan1:arm64
  fonts-dejavu-core fonts-droid-fallback fonts-nanum xvfb xauth
  desktop-file-utils appstream lintian dpkg-dev android-libnativehelper-dev
)
wanted=$(printf '%s\n' "${chroot_packages[@]}" | sha256sum | cut -c1-16)

make_chroot() {
  mkdir -p "$cache"
  if [ -f "$root/.ninelives-packages" ] && [ "$(cat "$root/.ninelives-packages")" = "$wanted" ]; then
    return
  fi
  # The machine's own Debian mirror lines when it has them.
  local mirror=http://deb.debian.org/debian
  [ -f /etc/apt/sources.list.d/debian.sources ] && mirror=/etc/apt/sources.list.d/debian.sources
  local fresh=$root.new start=$SECONDS
  rm -rf "$fresh"
  step "making the Debian 12 chroot in $root (downloads; takes a while)"
  mmdebstrap --variant=apt --architectures=amd64,arm64 --include="$(IFS=,; echo "${chroot_packages[*]}")" \
    bookworm "$fresh" "$mirror"
  echo "$wanted" >"$fresh/.ninelives-packages"
  # Never delete through a mount (the clone is mounted in the chroot while a run uses it).
  if grep -q " $root/" /proc/self/mounts; then
    echo "arm64: something is still mounted under $root; not replacing it" >&2
    exit 1
  fi
  rm -rf "$root"
  mv "$fresh" "$root"
  step "chroot made in $((SECONDS - start)) s"
}

mount_into() { # mount_into TARGET_IN_ROOT mount-arguments...
  local target=$root$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounts+=("$target")
}

enter() {
  mount_into /proc -t proc proc
  mount_into /sys -t sysfs sysfs
  mount_into /dev --bind /dev
  mount_into /dev/pts --bind /dev/pts
  mount_into /dev/shm -t tmpfs tmpfs
  mount_into "$repo" --bind "$repo"
}

# in_root DIR COMMAND...: runs COMMAND in the chroot from DIR, with a clean environment.
in_root() {
  local dir=$1
  shift
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    JOBS="$jobs" ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
    sh -c 'cd "$1" && shift && exec "$@"' sh "$dir" "$@"
}

cross_build() { # cross_build PRESET
  local start=$SECONDS
  step "cross-building the $1 preset"
  in_root "$repo" cmake --preset "$1" >/dev/null
  in_root "$repo" cmake --build --preset "$1" -j "$jobs"
  step "built $1 in $((SECONDS - start)) s"
}

run_suite() { # run_suite PRESET
  local start=$SECONDS status=0
  step "running the $1 suite under qemu-user"
  in_root "$repo" ctest --preset "$1" -j "$jobs" || status=$?
  step "suite of $1 ran in $((SECONDS - start)) s"
  return "$status"
}

# The native release build against the arm64 one under qemu, and against the browser build's
# headless runner under node when that is built (make web).
compare_traces() {
  local runners=("amd64=$repo/build/release/ninelives"
    "arm64=chroot $root /usr/bin/env -i PATH=/usr/bin:/bin LANG=C.UTF-8 $repo/build/arm64/ninelives")
  if [ -f "$repo/build/web/ninelives_node.js" ] && command -v node >/dev/null; then
    runners+=("node=env NODE_OPTIONS=--no-experimental-fetch node $repo/build/web/ninelives_node.js --assets $repo/build/web/assets")
  else
    step "no browser build (build/web/ninelives_node.js): its node runner is not compared"
  fi
  "$repo/tools/trace-compare.sh" "$repo/build/arm64/trace-compare" "${runners[@]}"
}

make_chroot
[ "$command" = chroot ] && exit 0
enter
case "$command" in
test)
  [ -x "$repo/build/release/ninelives" ] || { echo "arm64: build/release/ninelives is missing (make release)" >&2; exit 1; }
  cross_build arm64
  # Both checks run whatever the first says; either failing fails the run.
  suite=0
  run_suite arm64 || suite=$?
  step "comparing bot runs of the street with the native build"
  traces=0
  compare_traces || traces=$?
  [ "$suite" = 0 ] || echo "arm64: the suite under qemu failed" >&2
  [ "$traces" = 0 ] || echo "arm64: the traces differ between amd64 and arm64" >&2
  [ "$suite" = 0 ] && [ "$traces" = 0 ]
  ;;
package)
  cross_build arm64
  # dpkg-shlibdeps reads the arm64 libraries' symbols for the package's dependencies.
  in_root "$repo/build/arm64" env DEB_HOST_ARCH=arm64 cpack -G DEB
  deb=$(ls "$repo"/build/arm64/ninelives_*_arm64.deb)
  in_root "$repo" lintian --fail-on error "$deb"
  step "$deb passes lintian"
  ;;
sanitize)
  # The programs the build runs (the icon tool, the manual's generator) are sanitized too.
  export ASAN_OPTIONS=detect_leaks=0
  cross_build arm64-dev
  run_suite arm64-dev
  ;;
traces)
  compare_traces
  ;;
shell)
  in_root "$repo" bash -i
  ;;
esac
