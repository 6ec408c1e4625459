#!/usr/bin/env bash
# telvora.exe's start-up under wine beside a bare Win32 window with the same native controls:
# time from CreateProcess to the window shown and to its thread idle, processor time and
# working set by then; medians of N runs of each, interleaved, in one wine session. Not a
# test: run by hand, figures go in bench/win32/README.md.
#
#   bench/win32/startup.sh [-n RUNS] [BUILD_DIR]
#
# BUILD_DIR defaults to build/mingw64 (wine64 runs it on any x86-64 machine); it is
# configured and built as needed. Runs on a virtual X display of its own (xvfb-run), in the
# prefix the window's tests use, with the window's own fonts.
set -euo pipefail
cd "$(dirname "$0")/../.."

runs=15
while getopts "n:" option; do
  case $option in
    n) runs=$OPTARG ;;
    *) sed -n '2,12p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build=${1:-build/mingw64}

[ -f "$build/build.ninja" ] || cmake --preset "$(basename "$build")" >/dev/null
cmake --build "$build" --target telvora bare_window_win32 launch_until_shown >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" \
  tests/wine/run-wine.sh --wine-dialog-fonts "$PWD/$build/wineprefix-dialog-fonts" "$PWD/$build/bench/win32/launch_until_shown.exe" "$runs" \
  "$PWD/$build/app/telvora.exe" "$PWD/$build/bench/win32/bare_window_win32.exe"
