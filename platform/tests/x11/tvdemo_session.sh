#!/usr/bin/env bash
# tvdemo on an X display as a person has it, under xvfb-run: the window
# appears, takes keys typed with xdotool, is taken with tvshot, and ends
# when its process is told to.
#   tvdemo_session.sh TVDEMO TVSHOT OUTDIR
set -euo pipefail
tvdemo=$1 tvshot=$2 out=$3
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
export TOVREN_DISPLAY=x11 TOVREN_REGISTRY=$work/registry TOVREN_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -p "$TOVREN_REGISTRY" "$TOVREN_RUNTIME_DIR" "$XDG_CONFIG_HOME"
setxkbmap no

"$tvdemo" &
pid=$!
"$tvshot" --title Tavledemo --wait 20 "$out/tvdemo-shown.png"
win=$(xdotool search --sync --onlyvisible --name Tavledemo | head -n 1)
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
echo "tvdemo session: shown, typed into and taken; pictures in $out"
