#!/usr/bin/env bash
# help_lookup_test.sh BUILD PROBE: installs BUILD into a temporary prefix, moves the whole
# tree elsewhere, puts PROBE into the moved tree's bin/ beside telvora and runs it there: the
# help file must be found in the moved tree's share/telvora and show topic 100.
set -euo pipefail
build=$1 probe=$2
source "$(dirname "$0")/install_tree.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

install_tree "$build" "$work/installed"
mv "$work/installed" "$work/moved"
[ -x "$work/moved/bin/telvora" ] || { echo "FAIL: no bin/telvora in the installed tree"; exit 1; }
cp "$probe" "$work/moved/bin/"

output=$("$work/moved/bin/$(basename "$probe")" 100 2>"$work/probe.err") || {
  cat "$work/probe.err"
  echo "FAIL: the probe found no topic"
  exit 1
}
echo "$output"
expected="topic 100 of $work/moved/share/telvora/Telvora2.hlp"
[ "$output" = "$expected" ] || { echo "FAIL: expected \"$expected\""; exit 1; }
echo "PASS"
