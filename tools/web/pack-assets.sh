#!/usr/bin/env bash
# The browser build's asset folder, made from the desktop's: the fonts cut
# down to the characters the game's texts use, the sounds as Ogg Vorbis, and
# the filtered ICU data that text layout reads.
#   pack-assets.sh FULL_ASSETS ICU_DATA SOURCE_TREE OUT
set -euo pipefail
full="$1"; icu="$2"; tree="$3"; out="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$out.new"
cp -a "$full" "$out.new"

# Every character any text of the game can show: the language files, scenes
# and templates, the texts written in the sources, and printable ASCII.
{
  find "$tree/assets" -type f \( -name '*.txt' -o -name '*.json' \) -exec cat {} +
  find "$tree/src" -type f -name '*.cpp' -exec cat {} +
  printf '%s\n' ' !"#$%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~'
  printf '\u2026\u2013\u2014\u2018\u2019\u201c\u201d\u00a0\u00b7\u2022\u00d7\u00a9\n'
} > "$work/text.txt"
for font in "$out.new"/fonts/*.ttf; do
  pyftsubset "$font" --text-file="$work/text.txt" --layout-features='*' --glyph-names --symbol-cmap \
    --legacy-cmap --notdef-glyph --notdef-outline --recommended-glyphs --name-IDs='*' --name-languages='*' \
    --output-file="$work/font.ttf" 2>>"$work/subset.log"
  mv "$work/font.ttf" "$font"
done

# The sounds: Vorbis keeps every sample's place (the clip lengths the game
# reads stay the same to the sample).
for wav in "$out.new"/audio/*.wav; do
  [ -f "$wav" ] || continue
  oggenc -Q -q 3 -o "${wav%.wav}.ogg" "$wav"
  rm "$wav"
done

mkdir -p "$out.new/icu"
cp "$icu" "$out.new/icu/$(basename "$icu")"
rm -rf "$out"
mv "$out.new" "$out"
