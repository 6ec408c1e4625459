#!/usr/bin/env bash
# The run command: installs what building and running need (never a test tool), builds
# telvora and telvora-sim (the `run` preset, into build/run), starts the virtual device
# telvora-sim and opens the telvora window with COM1 connected to it. The device's state is
# kept between runs in ${XDG_STATE_HOME:-~/.local/state}/telvora/device.json.
#
#   ./scripts/run.sh                     the window; on a virtual display when there is none
#   ./scripts/run.sh --screenshot FILE   a check that needs no display: the window on a virtual
#                                        display, whose screen is saved to FILE (X window dump,
#                                        XWD) once the window is drawn; then the window ends
set -euo pipefail

usage() { sed -n '7,10s/^#   //p' "$0"; }
screenshot=""
case "${1:-}" in
  "") ;;
  --screenshot)
    [ $# -eq 2 ] || { usage >&2; exit 2; }
    screenshot=$(realpath -m "$2") ;;
  -h | --help) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
esac

cd "$(dirname "$0")/.."
source scripts/packages.sh
telvora_install_packages "${TELVORA_RUN_PACKAGES[@]}"

cmake --preset run >/dev/null
cmake --build --preset run -j "$(nproc)"

build=build/run
state_dir=${XDG_STATE_HOME:-$HOME/.local/state}/telvora
mkdir -p "$state_dir"
runtime=$(mktemp -d)
sim_pid=""
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
trap "exit 130" INT TERM

"$build/sim/telvora-sim" --state "$state_dir/device.json" --link "$runtime/com1" > "$runtime/sim.out" &
sim_pid=$!
for _ in $(seq 100); do grep -q "listening on" "$runtime/sim.out" 2>/dev/null && break; sleep 0.05; done
grep -q "listening on" "$runtime/sim.out" || { echo "telvora-sim did not start:"; cat "$runtime/sim.out"; exit 1; }
echo "$(head -n 1 "$runtime/sim.out") (state: $state_dir/device.json)"

export TARVIKHF32_COM1="$runtime/com1"

# Runs under a virtual display whose screen Xvfb mirrors into the file $1: starts the program
# $2, waits until the screen changes (the window is drawn), lets it settle, copies the screen
# to $3 and ends the program.
screenshot_of_window() {
  local screen=$1 program=$2 out=$3 pid
  cp "$screen" "$screen.blank"
  "$program" &
  pid=$!
  for _ in $(seq 300); do
    sleep 0.1
    kill -0 "$pid" 2>/dev/null || { echo "telvora ended before its window was drawn"; return 1; }
    cmp -s "$screen" "$screen.blank" || break
  done
  if cmp -s "$screen" "$screen.blank"; then
    echo "telvora's window was not drawn within 30 s"
    kill "$pid"
    return 1
  fi
  sleep 2
  cp "$screen" "$out"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "Screenshot of the telvora window: $out"
}

if [ -n "$screenshot" ]; then
  mkdir "$runtime/screen"
  xvfb-run -a -s "-screen 0 1024x768x24 -br -nocursor -fbdir $runtime/screen" \
    bash -c "$(declare -f screenshot_of_window); screenshot_of_window $(printf '%q ' "$runtime/screen/Xvfb_screen0" "$build/app/telvora" "$screenshot")"
elif [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: showing the window on a virtual X server (xvfb-run)."
  xvfb-run -a "$build/app/telvora"
else
  "$build/app/telvora"
fi
