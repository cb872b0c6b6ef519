#!/usr/bin/env bash
# A new player's first walk through the game, by one device only: from the
# first start (an empty data folder) through the consent pop-up, the start
# screen and the map to a first run of each level that ends in a game over, a
# second run (its PLAY AGAIN), and back to the map from the pause panel. The
# walk is an --input script with a screenshot line at each step that matters.
#
# When a life is lost or a level opens depends on the run, so the script is
# planned against headless runs of itself: each "wait" of the timeline below
# runs the script so far headless (a fraction of a second) and places what
# follows after the frame its event came at. A window run at the same frame
# time meets the same frames.
#
#   tools/first-run-walk.sh script GAME DEVICE WxH [LANGUAGE] [SHOTDIR]
#       prints the walk's input script for DEVICE (keys, pad or taps);
#       screenshots go into SHOTDIR (none without)
#   tools/first-run-walk.sh run GAME OUTDIR ["LANGUAGES"] ["SHAPES"] ["DEVICES"]
#       plays each walk in a window under xvfb-run, JOBS at a time (default 4),
#       into OUTDIR/LANGUAGE/WxH/DEVICE (the PNGs, walk.txt, the trace, the
#       log, verdict.txt), with a contact sheet of each walk when ImageMagick's
#       montage is there; exits 1 when a walk missed a step
#   tools/first-run-walk.sh check TRACE
#       says whether a walk's trace reached the second run of each level and
#       the map after it (exit 1 when it did not)
#
# The walk runs at the frame time FLAGS gives (default --dt 0.05, three frames
# of a display's in one, so that a window run is short).
set -euo pipefail

FLAGS=${FLAGS:---dt 0.05}
LANGUAGES_ALL="English German French Spanish Italian Portuguese Dutch Russian Norwegian Turkish Arabic Japanese Chinese Korean"
SHAPES_ALL="1280x720 1024x768 720x1280"
DEVICES_ALL="keys pad taps"

frame_time() { echo "$FLAGS" | sed -n 's/.*--dt[ =]\([0-9.]*\).*/\1/p'; }

# Where a tap lands for each step, by window shape, as a fraction of the
# width and the height from the top left (measured on the walk's screenshots:
# the middle of the button; "map" is the pause panel's MAP).
tap_place() {
  local what=$1 shape=$2
  case "$shape:$what" in
    *:skip) echo "0.5 0.5" ;;
    *:jump) echo "0.75 0.5" ;;
    1280x720:accept) echo "0.77 0.347" ;;
    1024x768:accept) echo "0.8125 0.367" ;;
    720x1280:accept) echo "0.5 0.68" ;;
    *:play) echo "0.5 0.512" ;;
    1280x720:street) echo "0.228 0.653" ;;
    1024x768:street) echo "0.184 0.625" ;;
    720x1280:street) echo "0.25 0.531" ;;
    1280x720:rooftops) echo "0.78 0.576" ;;
    1024x768:rooftops) echo "0.822 0.568" ;;
    720x1280:rooftops) echo "0.75 0.5125" ;;
    1280x720:pause) echo "0.95 0.086" ;;
    1024x768:pause) echo "0.95 0.0625" ;;
    720x1280:pause) echo "0.95 0.027" ;;
    1280x720:resume) echo "0.255 0.514" ;;
    1024x768:resume) echo "0.254 0.508" ;;
    720x1280:resume) echo "0.5 0.392" ;;
    1280x720:map) echo "0.745 0.514" ;;
    1024x768:map) echo "0.744 0.508" ;;
    720x1280:map) echo "0.5 0.633" ;;
    1280x720:again) echo "0.406 0.732" ;;
    1024x768:again) echo "0.402 0.672" ;;
    720x1280:again) echo "0.5 0.59" ;;
    *) echo "no tap place for $what at $shape" >&2; return 1 ;;
  esac
}

# One press of the walk by the device: the script's lines from frame F on.
press() {
  local device=$1 shape=$2 what=$3 f=$4
  case "$device:$what" in
    keys:skip | keys:play | keys:street | keys:again) echo "$f key tap Return" ;;
    keys:accept) echo "$f key tap Up"; echo "$((f + 6)) key tap Return" ;;
    keys:rooftops) echo "$f key tap Right"; echo "$((f + 6)) key tap Return" ;;
    keys:jump) echo "$f key tap Space" ;;
    keys:pause | keys:resume) echo "$f key tap Escape" ;;
    keys:map) echo "$f key tap M" ;;
    pad:skip | pad:play | pad:street | pad:again | pad:jump) echo "$f pad tap South" ;;
    pad:accept) echo "$f pad tap DPadUp"; echo "$((f + 6)) pad tap South" ;;
    pad:rooftops) echo "$f pad tap DPadRight"; echo "$((f + 6)) pad tap South" ;;
    pad:pause | pad:resume) echo "$f pad tap Start" ;;
    pad:map) echo "$f pad tap Back" ;;
    taps:*)
      local w=${shape%x*} h=${shape#*x} place x y
      place=$(tap_place "$what" "$shape")
      x=$(awk -v p="${place% *}" -v w="$w" 'BEGIN { printf "%d", p * w }')
      y=$(awk -v p="${place#* }" -v h="$h" 'BEGIN { printf "%d", p * h }')
      echo "$f pointer down $x $y"; echo "$((f + 1)) pointer up $x $y"
      # A map pin takes two taps: the first selects its level, the second opens it.
      if [ "$what" = street ] || [ "$what" = rooftops ]; then
        echo "$((f + 8)) pointer down $x $y"; echo "$((f + 9)) pointer up $x $y"
      fi
      ;;
    *) echo "no press $what for $device" >&2; return 1 ;;
  esac
}

# The walk. "wait KIND:VALUE" waits for the trace's next scene or status
# record of that value after the last press and the last wait; the seconds
# of the lines after it count from there.
TIMELINE='
wait scene:Splash
0.5 shot splash
0.9 press skip
wait scene:StartScreen
1.5 shot consent
2.0 press accept
3.5 shot start
4.0 press play
4.3 shot loading
wait scene:Map
1.5 shot map
2.0 press street
2.5 shot loading-street
wait scene:Street
3.0 shot controls-card
3.5 press jump
wait status:GameInProgress
3.0 shot run
4.0 press pause
4.6 shot pause
5.0 press resume
wait status:LifeLost
0.6 shot life-lost
1.0 press jump
2.0 shot countdown
wait status:LifeLost
1.0 press jump
wait status:GameOver
2.0 shot game-over
3.0 press again
wait scene:Street
2.0 shot second-run-countdown
wait status:GameInProgress
2.0 shot second-run
2.5 press pause
3.0 shot second-run-pause
3.5 press map
wait scene:Map
1.5 shot map-again
2.0 press rooftops
wait scene:Rooftops
0.5 shot rooftops-controls-card
1.0 press jump
1.5 shot rooftops-hint
wait status:GameInProgress
1.0 shot rooftops-run
wait status:LifeLost
0.6 shot rooftops-life-lost
1.0 press jump
2.0 shot rooftops-countdown
wait status:LifeLost
1.0 press jump
wait status:GameOver
2.0 shot rooftops-game-over
3.0 press again
wait scene:Rooftops
1.0 shot rooftops-second-run-hint
wait status:GameInProgress
1.5 shot rooftops-second-run
2.0 press pause
2.5 shot rooftops-second-run-pause
3.0 press map
wait scene:Map
1.5 shot map-last
2.0 end
'

# The frame of the trace's first KIND:VALUE record after frame AFTER.
event_frame() {
  local trace=$1 event=$2 after=$3
  sed -n "s/^{\"frame\":\([0-9]*\),[^}]*\"kind\":\"${event%%:*}\",\"[a-z]*\":\"${event#*:}\".*/\1/p" "$trace" |
    awk -v after="$after" '$1 > after { print; exit }'
}

headless() {
  local game=$1 shape=$2 language=$3 script=$4 frames=$5 trace=$6 data
  data=$(mktemp -d)
  # shellcheck disable=SC2086
  "$game" --headless $FLAGS --size "$shape" --lang "$language" --data-dir "$data" --input "$script" \
    --frames "$frames" --trace "$trace" >/dev/null 2>&1 || { rm -rf "$data"; echo "the headless run failed" >&2; return 1; }
  rm -rf "$data"
}

script() {
  local game=$1 device=$2 shape=$3 language=${4:-English} shots=${5:-}
  local dt work lines="" anchor=0 last=0 after n=0 t kind what f
  dt=$(frame_time)
  work=$(mktemp -d)
  echo "# the first-run walk by $device at $shape in $language ($FLAGS)"
  while read -r t kind what; do
    [ -n "$t" ] || continue
    if [ "$t" = wait ]; then
      printf '%s' "$lines" >"$work/plan.txt"
      after=$((last > anchor ? last : anchor))
      # Every event of the walk comes within 800 frames of the one before.
      headless "$game" "$shape" "$language" "$work/plan.txt" $((after + 800)) "$work/plan.jsonl"
      anchor=$(event_frame "$work/plan.jsonl" "$kind" "$after")
      if [ -z "$anchor" ]; then
        echo "the walk by $device at $shape in $language never came to $kind after frame $after" >&2
        rm -rf "$work"
        return 1
      fi
      continue
    fi
    f=$(awk -v a="$anchor" -v t="$t" -v dt="$dt" 'BEGIN { printf "%d", a + t / dt + 0.5 }')
    case "$kind" in
      shot)
        n=$((n + 1))
        [ -z "$shots" ] || lines+=$(printf '%d screenshot %s/%02d-%s.png' "$f" "$shots" "$n" "$what")$'\n'
        ;;
      press) lines+=$(press "$device" "$shape" "$what" "$f")$'\n'; last=$f ;;
      end) lines+="$f end"$'\n' ;;
    esac
  done <<<"$TIMELINE"
  rm -rf "$work"
  printf '%s' "$lines" | sort -n -s -k1,1
}

# The scenes and run states a walk passes, in order: the second run of each
# level is the one its game over's PLAY AGAIN opens, and the map comes after it.
STEPS="scene:Map scene:Street status:GameInProgress status:GameOver scene:Street status:GameInProgress scene:Map
scene:Rooftops status:GameInProgress status:GameOver scene:Rooftops status:GameInProgress scene:Map"

check() {
  local trace=$1
  [ -s "$trace" ] || { echo "no trace at $trace"; return 1; }
  sed -n 's/^{"frame":\([0-9]*\),[^}]*"kind":"\(scene\|status\)","\(name\|value\)":"\([A-Za-z]*\)".*/\1 \2:\4/p' "$trace" |
    awk -v steps="$STEPS" '
      BEGIN { n = split(steps, want, /[ \n]+/); i = 1 }
      i <= n && $2 == want[i] { at[i] = $1; i++ }
      END {
        if (i > n) { printf "walked: every step reached (the last map at frame %d)\n", at[n]; exit 0 }
        printf "stopped: step %d of %d (%s) never came", i, n, want[i]
        if (i > 1) printf "; the last reached was %s at frame %d", want[i - 1], at[i - 1]
        printf "\n"; exit 1
      }'
}

# One walk in a window: LANGUAGE SHAPE DEVICE into OUTDIR/LANGUAGE/SHAPE/DEVICE.
walk() {
  local game=$1 out=$2 language=$3 shape=$4 device=$5
  local dir="$out/$language/$shape/$device" data
  rm -rf "$dir"
  mkdir -p "$dir"
  if ! script "$game" "$device" "$shape" "$language" "$dir" >"$dir/walk.txt" 2>"$dir/verdict.txt"; then
    echo "$language $shape $device: not planned: $(cat "$dir/verdict.txt")"
    return 0
  fi
  data=$(mktemp -d)
  # The software renderer, as a machine without a graphics card draws; the
  # frame cap lets the fixed frame time run ahead of the clock.
  # shellcheck disable=SC2086
  SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 ${shape}x24" "$game" $FLAGS --frame-cap 1000 \
    --lang "$language" --size "$shape" --data-dir "$data" --input "$dir/walk.txt" --trace "$dir/trace.jsonl" \
    >"$dir/out.txt" 2>"$dir/err.txt" || echo "the game exited with status $?" >>"$dir/err.txt"
  cp "$data/ninelives.log" "$dir/" 2>/dev/null || true
  rm -rf "$data"
  check "$dir/trace.jsonl" >"$dir/verdict.txt" || true
  echo "$language $shape $device: $(cat "$dir/verdict.txt")"
}

run() {
  local game=$1 out=$2 languages=${3:-$LANGUAGES_ALL} shapes=${4:-$SHAPES_ALL} devices=${5:-$DEVICES_ALL}
  game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
  mkdir -p "$out"
  out=$(cd "$out" && pwd)
  export -f walk script press tap_place frame_time event_frame headless check
  export FLAGS TIMELINE STEPS
  local l s d
  for l in $languages; do for s in $shapes; do for d in $devices; do echo "$l $s $d"; done; done; done |
    xargs -P "${JOBS:-4}" -L 1 bash -c 'walk "$0" "$1" "$2" "$3" "$4"' "$game" "$out" | tee "$out/verdicts.txt"
  if command -v montage >/dev/null; then
    for l in $languages; do for s in $shapes; do for d in $devices; do
      montage "$out/$l/$s/$d"/[0-9]*.png -tile 8x -geometry 320x320+4+4 -title "$l $s $d" \
        "$out/sheet-$l-$s-$d.png" 2>/dev/null || true
    done; done; done
  fi
  ! grep -qv ': walked:' "$out/verdicts.txt"
}

case "${1:-}" in
  script) shift; script "$@" ;;
  run) shift; run "$@" ;;
  check) shift; check "$@" ;;
  *) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
