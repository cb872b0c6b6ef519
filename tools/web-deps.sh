#!/usr/bin/env bash
# Builds the browser build's libraries from Debian's source packages with
# Debian's emscripten, into a cache outside the clone:
#   ${XDG_CACHE_HOME:-~/.cache}/ninelives/web-deps/<key>/prefix
# The key is made of the source versions, emscripten's version and this
# script, so a fresh clone on the same machine (CI too) finds it built.
# The sources come through a private apt source list made from the machine's
# own deb lines: the system's apt configuration is never changed.
#   tools/web-deps.sh            build if needed; the last line printed is the prefix
# On failure the last line says what could not be built and where the log is.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sources=(libsdl2 box2d freetype harfbuzz libsdl2-image libsdl2-mixer libsdl2-ttf nlohmann-json3 glm cli11 icu)
jobs="${JOBS:-6}"
root="${XDG_CACHE_HOME:-$HOME/.cache}/ninelives/web-deps"
mkdir -p "$root"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

fail() { echo "web-deps: cannot build the browser libraries: $*" >&2; exit 1; }
for tool in emcc emcmake emconfigure apt-get dpkg-source cmake g++ make; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps.sh web installs it)"
done

# One build at a time; a second caller waits and then finds it done.
exec 9>"$root/.lock"
flock 9

# --- the private apt list: a deb-src stanza for each deb stanza of the machine
apt_dir="$root/apt"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
          -o Dir::State::status=/var/lib/dpkg/status -o Debug::NoLocking=1)
write_source_list() {
  local out="$apt_dir/sources/ninelives-src.sources"
  : > "$out"
  shopt -s nullglob
  for f in /etc/apt/sources.list.d/*.sources; do
    # deb822 stanzas that are on: the same archives, as deb-src
    awk 'BEGIN{RS="";ORS="\n\n"} /Types:[^\n]*deb/ && /URIs:/ && !/Enabled:[ \t]*no/ {
           gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >> "$out"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f" > "$apt_dir/sources/$(basename "$f").list"
  done
  shopt -u nullglob
}

versions() {
  local p v
  for p in "${sources[@]}"; do
    v="$(apt-cache "${apt_opts[@]}" showsrc --only-source "$p" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -1)"
    [ -n "$v" ] || return 1
    echo "$p=$v"
  done
}

write_source_list
if apt-get "${apt_opts[@]}" -q update >"$root/apt-update.log" 2>&1 && list="$(versions)"; then
  key="$( (echo "$list"; emcc --version | head -1; cat "$0" "$here"/web/build-icu.sh "$here"/web/glmConfig.cmake) | sha256sum | cut -c1-16)"
else
  # No network: the newest complete build made by this script, if any.
  newest="$(ls -td "$root"/*/done 2>/dev/null | head -1 || true)"
  [ -n "$newest" ] || fail "the Debian source lists could not be read (see $root/apt-update.log)"
  echo "web-deps: offline, using $(dirname "$newest")" >&2
  echo "$(dirname "$newest")/prefix"; exit 0
fi
dir="$root/$key"
prefix="$dir/prefix"
if [ -f "$dir/done" ]; then echo "$prefix"; exit 0; fi
rm -rf "$dir"; mkdir -p "$dir/src" "$prefix"
echo "$list" > "$dir/versions"
log="$dir/build.log"
echo "web-deps: building $(echo "$list" | tr '\n' ' ')into $dir (log: $log)" >&2
started=$SECONDS

step() { # name command...: runs a build step, its output into the log
  local name="$1"; shift
  echo "== $name" >> "$log"
  if ! "$@" >> "$log" 2>&1; then
    fail "$name failed (its output: $log)"
  fi
}

fetch() { # package: fetch and unpack one source package, prints its folder
  local p="$1" v="$2"
  (cd "$dir/src" && apt-get "${apt_opts[@]}" -q source --download-only "$p=$v" &&
     dpkg-source --no-check -x "$(ls ${p}_*.dsc | head -1)" "$p")
}

flags="-O2 -pthread"
cmake_lib() { # folder, extra cmake options...
  local src="$1"; shift
  emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags -fexceptions" "$@" &&
  cmake --build "$src/build-web" -j "$jobs" && cmake --install "$src/build-web"
}

while IFS== read -r p v; do step "fetch $p" fetch "$p" "$v"; done <<< "$list"

s="$dir/src"
step "glm" bash -c "mkdir -p '$prefix/include' && cp -r '$s/glm/glm' '$prefix/include/' &&
  mkdir -p '$prefix/lib/cmake/glm' && cp '$here/web/glmConfig.cmake' '$prefix/lib/cmake/glm/'"
step "nlohmann-json" cmake_lib "$s/nlohmann-json3" -DJSON_BuildTests=OFF -DJSON_Install=ON
step "CLI11" cmake_lib "$s/cli11" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF \
  -DCLI11_INSTALL=ON
step "box2d" cmake_lib "$s/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
step "freetype" cmake_lib "$s/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
step "harfbuzz" cmake_lib "$s/harfbuzz" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
  -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
step "SDL2" cmake_lib "$s/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
step "SDL2_image" cmake_lib "$s/libsdl2-image" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
# The installed config asks for libpng/libjpeg even with the STB backend.
step "SDL2_image config" sed -i 's/if(SDL2IMAGE_\(PNG\|JPG\) AND NOT SDL2IMAGE_VENDORED /if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED /' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
step "SDL2_image config check" grep -q "PNG AND NOT SDL2IMAGE_BACKEND_STB" "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
step "SDL2_mixer" cmake_lib "$s/libsdl2-mixer" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF
step "SDL2_ttf" cmake_lib "$s/libsdl2-ttf" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
step "icu" "$here/web/build-icu.sh" "$s/icu" "$prefix" "$jobs" "$s/libsdl2/build-scripts"

# Only the installed libraries are kept; builds for other versions go.
rm -rf "$dir/src"
for other in "$root"/*/; do
  other="${other%/}"
  [ "$other" = "$dir" ] || [ "$other" = "$apt_dir" ] || rm -rf "$other"
done
touch "$dir/done"
echo "web-deps: built in $((SECONDS - started)) s" >&2
echo "$prefix"
