#!/usr/bin/env bash
# ICU for the browser: a host build of its tools first (the cross build runs
# them), then the library with emscripten, the data as a separate archive, and
# a filtered copy of that archive holding only what text layout needs.
#   build-icu.sh SOURCE_TREE PREFIX JOBS CONFIG_SUB_DIR
set -euo pipefail
tree="$1"; prefix="$2"; jobs="$3"; config_dir="$4"
src="$tree/source"
cp "$config_dir/config.sub" "$config_dir/config.guess" "$src/"
cp "$src/config/mh-linux" "$src/config/mh-unknown"
common=(--disable-tests --disable-samples --disable-extras --disable-layoutex --disable-icuio)
mkdir -p "$tree/build-host" "$tree/build-web"
(cd "$tree/build-host" && "$src/configure" "${common[@]}" --disable-shared --enable-static && make -j "$jobs")
(cd "$tree/build-web" &&
  CFLAGS="-O2 -pthread" CXXFLAGS="-O2 -pthread -fexceptions" \
  emconfigure "$src/configure" --host=wasm32-unknown-emscripten --prefix="$prefix" "${common[@]}" \
    --enable-static --disable-shared --disable-tools --with-cross-build="$tree/build-host" \
    --with-data-packaging=archive &&
  emmake make -j "$jobs" && emmake make install)
# ICU's static data library is the stub in archive packaging; the real data is
# the .dat file the program hands to ICU at start.
full="$(find "$tree/build-web/data/out" -maxdepth 1 -name 'icudt*l.dat' | head -1)"
[ -f "$full" ] || { echo "no ICU data archive was built" >&2; exit 1; }
name="$(basename "$full" .dat)"
mkdir -p "$prefix/share/icu/full"
cp "$full" "$prefix/share/icu/full/$name.dat"
full="$prefix/share/icu/full/$name.dat"
icupkg="$tree/build-host/bin/icupkg"
"$icupkg" -l "$full" > "$tree/items.txt"
# What text layout reads: break rules and dictionaries, character properties,
# normalisation, the root locale and the tables every lookup starts from.
grep -v -E "^(brkitr/.*|[^/]*\.(icu|nrm|spp|cfu)|root\.res|res_index\.res|pool\.res|likelySubtags\.res|metadata\.res|keyTypeData\.res)$" \
  "$tree/items.txt" > "$tree/remove.txt" || true
(cd "$tree" && "$icupkg" -r remove.txt "$full" "$prefix/share/icu/${name}.dat")
ls -l "$prefix/share/icu"
