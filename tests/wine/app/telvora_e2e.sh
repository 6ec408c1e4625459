#!/usr/bin/env bash
# telvora.exe against telvora-sim over COM1, driven through its window from outside
# (telvora_e2e_driver.exe): the device's memory afterwards holds exactly what was sent.
#
#   telvora_e2e.sh RUN_WINE PREFIX TELVORA_SIM DRIVER_EXE TELVORA_EXE
#
# The prefix has the window's own fonts (run-wine.sh --wine-dialog-fonts), as the binding's
# test has them.
set -euo pipefail
run_wine=$1 prefix=$2 sim=$3 driver=$4 telvora=$5

if [ ! -x "$sim" ]; then
  echo "telvora_e2e: no telvora-sim at $sim: build the dev preset first (the test command does)" >&2
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
state=$scratch/device.json
# The device before the run, in the configuration format (docs/config-format.md): a system
# record and two transmitters.
cat >"$state" <<'JSON'
{
  "format": "telvora-config",
  "version": 1,
  "system_id": 12,
  "fault_interval": 3,
  "level1": "1234567",
  "level2": "7654320",
  "transmitters": [
    {"id": 0, "disabled": false, "rate": 4, "capcode": "1111111", "text": "Front door"},
    {"id": 7, "disabled": false, "rate": 2, "capcode": "2222222", "text": "Side gate"}
  ]
}
JSON

"$run_wine" --wine-dialog-fonts --com1-peer "$(printf '%q --state %q' "$sim" "$state")" "$prefix" "$driver" "$telvora"

# What the window sent: ID 0 as loaded, ID 7 as changed, the system record with System ID 42.
python3 - "$state" <<'PY'
import json, sys
got = json.load(open(sys.argv[1]))
expected = {
    "format": "telvora-config",
    "version": 1,
    "system_id": 42,
    "fault_interval": 3,
    "level1": "1234567",
    "level2": "7654320",
    "transmitters": [
        {"id": 0, "disabled": False, "rate": 4, "capcode": "1111111", "text": "Front door"},
        {"id": 7, "disabled": False, "rate": 1, "capcode": "7654321", "text": "Back door"},
    ],
}
if got != expected:
    print("FAIL the device holds:\n" + json.dumps(got, indent=2) + "\nexpected:\n" + json.dumps(expected, indent=2))
    sys.exit(1)
print("ok   the device holds exactly what was sent")
PY
