#!/usr/bin/env bash
# The picture of telvora.exe's window at start-up, under wine on a virtual X display, as the
# README shows it beside the Linux one: its client area (Xvfb runs no window manager, so
# there is no frame to take), 536 x 371.
#
#   tests/wine/app/screenshot.sh [BUILD_DIR] [OUTPUT.png]
#
# BUILD_DIR defaults to build/mingw64 (configured and built as needed); OUTPUT to
# docs/telvora-window-wine.png. The wine prefix is the one the window's tests use, with the
# window's own fonts.
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build/mingw64}
output=${2:-docs/telvora-window-wine.png}
preset=$(basename "$build")
[ -f "$build/build.ninja" ] || cmake --preset "$preset" >/dev/null
cmake --build "$build" --target telvora window_shot >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run_wine="tests/wine/run-wine.sh --wine-dialog-fonts"
prefix=$PWD/$build/wineprefix-dialog-fonts
# The first run-wine.sh call sets the prefix up; telvora.exe then runs beside window_shot.exe.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
  $run_wine $prefix $PWD/$build/app/telvora.exe & telvora=\$!
  $run_wine $prefix $PWD/$build/tests/wine/app/window_shot.exe TForm1 'Z:$scratch/shot.bmp'
  wait \$telvora"
python3 tests/wine/app/bmp_to_png.py "$scratch/shot.bmp" "$output"
echo "$output"
