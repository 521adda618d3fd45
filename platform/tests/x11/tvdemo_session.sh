#!/usr/bin/env bash
# tvdemo on an X display as a person has it, under xvfb-run: the window
# appears showing what the headless tour's first picture shows in its place,
# takes keys typed with xdotool, is taken with tvshot, and ends when its
# process is told to.
#   tvdemo_session.sh TVDEMO TVSHOT OUTDIR PNGCOMPARE
set -euo pipefail
tvdemo=$1 tvshot=$2 out=$3 compare=$4
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill "${pid:-0}" "${tour:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
export TOVREN_REGISTRY=$work/registry TOVREN_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -p "$TOVREN_REGISTRY" "$TOVREN_RUNTIME_DIR" "$XDG_CONFIG_HOME"
setxkbmap no

# The headless picture of the start: the tour's first, then the tour is ended.
"$tvdemo" --tour "$work/tour" > "$work/tour.txt" &
tour=$!
for _ in $(seq 300); do
  grep -q -- "-start.png" "$work/tour.txt" 2>/dev/null && break
  kill -0 "$tour" 2>/dev/null || break
  sleep 0.1
done
kill "$tour" 2>/dev/null || true
wait "$tour" 2>/dev/null || true
start=$(grep -- "-start.png" "$work/tour.txt" | head -n 1)
[ -f "$start" ] || { echo "the tour wrote no start picture"; exit 1; }
cp "$start" "$out/headless-start.png"

export TOVREN_DISPLAY=x11
"$tvdemo" &
pid=$!
"$tvshot" --title Tavledemo --wait 20 "$out/tvdemo-shown.png"
win=$(xdotool search --sync --onlyvisible --name Tavledemo | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$win")"
# Once it is painted, the window shows on X what the headless screen shows
# in its place (a few pixels may differ: a caret's blink).
same=no
for _ in $(seq 50); do
  if "$compare" "$out/tvdemo-shown.png" "$out/headless-start.png" "$X" "$Y" 5; then same=yes; break; fi
  "$tvshot" --title Tavledemo "$out/tvdemo-shown.png"
done
[ "$same" = yes ] || { echo "tvdemo's X window differs from the headless picture"; exit 1; }

xdotool windowfocus --sync "$win"
# Alt opens the menu bar's first menu, Esc closes it again.
xdotool key --delay 50 alt+f Escape Escape
"$tvshot" --title Tavledemo "$out/tvdemo-after-keys.png"
"$tvshot" "$out/screen.png"
for png in tvdemo-shown tvdemo-after-keys screen; do
  head -c 8 "$out/$png.png" | od -An -c | grep -q "P   N   G" || { echo "$png.png is no PNG"; exit 1; }
done
kill -0 "$pid" || { echo "tvdemo ended while it was used"; exit 1; }
kill -TERM "$pid"
wait "$pid" || true
echo "tvdemo session: shown as headless, typed into and taken; pictures in $out"
