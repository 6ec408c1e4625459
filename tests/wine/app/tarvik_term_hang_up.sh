#!/usr/bin/env bash
# tarvik-term.exe on COM1 whose device goes away: com1_unplugged.py is the device, and
# tarvik_term_driver.exe tells it when to go by creating a file in a scratch folder.
#
#   tarvik_term_hang_up.sh RUN_WINE PREFIX COM1_UNPLUGGED DRIVER_EXE TARVIK_TERM_EXE
set -euo pipefail
run_wine=$1 prefix=$2 device=$3 driver=$4 term=$5

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unplug=$scratch/unplug
"$run_wine" --com1-peer "$(printf 'python3 %q %q' "$device" "$unplug")" "$prefix" "$driver" "$term" --com "$unplug"
