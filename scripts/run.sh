#!/usr/bin/env bash
# The run command: builds what is missing, starts the virtual device telvora-sim and opens
# the telvora window with COM1 connected to it. The device's state is kept between runs in
# ${XDG_STATE_HOME:-~/.local/state}/telvora/device.json.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
telvora_install_packages

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target telvora telvora-sim

build=build/dev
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
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: showing the window on a virtual X server (xvfb-run)."
  xvfb-run -a "$build/app/telvora"
else
  "$build/app/telvora"
fi
