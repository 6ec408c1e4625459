#!/usr/bin/env bash
# Reads the export table of tarviksc32.dll with objdump: exactly the eight exports, each under
# its undecorated name at its ordinal (2 to 9). Needs no wine, so it runs wherever the DLL
# is built. Prints one line per check and "N passed, N failed".
#
#   check-exports.sh OBJDUMP DLL
set -euo pipefail
objdump=$1
dll=$2

expected="TarvikScrCreate 2
TarvikScrDestroy 3
TarvikScrKillFocus 4
TarvikScrResize 5
TarvikScrPaint 6
TarvikScrSetFocus 7
TarvikScrWrite 8
tarvikw_char_screen 9"

# "Ordinal Base N" and then, under "[Ordinal/Name Pointer] Table", lines "[ i] name" whose
# ordinal is N + i.
actual=$("$objdump" -p "$dll" | awk '
  /^Ordinal Base/ { base = $3 }
  /^\[Ordinal\/Name Pointer\] Table/ { names = 1; next }
  names && /^\t\[ *[0-9]+\] / { gsub(/[\[\]]/, " "); print $2, base + $1; next }
  names && !/^\t/ { names = 0 }
' | sort)

passed=0
failed=0
while read -r name ordinal; do
  if grep -qx "$name $ordinal" <<<"$actual"; then
    echo "ok   $name at ordinal $ordinal"
    passed=$((passed + 1))
  else
    echo "FAIL $name at ordinal $ordinal (export table: $(tr '\n' ';' <<<"$actual"))"
    failed=$((failed + 1))
  fi
done <<<"$expected"

if [ "$(wc -l <<<"$actual")" -eq 8 ]; then
  echo "ok   no other exports"
  passed=$((passed + 1))
else
  echo "FAIL the export table holds something else too: $(tr '\n' ';' <<<"$actual")"
  failed=$((failed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
