#!/usr/bin/env bash
# The Windows archive as a user gets it: made by CPack, unpacked into a fresh folder, and
# telvora.exe started from there under wine and driven by archive_driver.exe (it starts,
# finds Telvora2.hlp beside itself, ends on Exit). Nothing of the build tree is beside it.
#
#   archive_run.sh RUN_WINE PREFIX CPACK CPACK_CONFIG DRIVER_EXE
set -euo pipefail
run_wine=$1 prefix=$2 cpack=$3 config=$4 driver=$5

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$cpack" --config "$config" -B "$scratch" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; exit 1; }
archives=("$scratch"/*.zip)
python3 -m zipfile -e "${archives[0]}" "$scratch/unpacked"
telvora=$(find "$scratch/unpacked" -name telvora.exe)
echo "telvora.exe unpacked at ${telvora#"$scratch"/}"
# The same fonts as the window's other tests.
"$run_wine" --wine-dialog-fonts "$prefix" "$driver" "$telvora"
