#!/usr/bin/env bash
# Runs a 32-bit Windows test program under wine, in a wine prefix kept inside the build tree.
#
#   run-wine.sh [--com1-peer COMMAND] PREFIX_DIR PROGRAM.exe [ARGS...]
#
# --com1-peer starts COMMAND (a shell command line) first; it must print the path of a
# terminal (a pty slave) as its first line and keep it open while it runs. The prefix's COM1
# is pointed at that path, so the program's COM1 reaches whatever the peer does on the other
# side. The peer is stopped when the program ends.
#
# Exit status: the program's; 77 (reported by CTest as skipped) when wine cannot run at all on
# this machine, with the reason on stderr.
set -euo pipefail

peer=""
if [ "${1:-}" = "--com1-peer" ]; then
  peer=$2
  shift 2
fi
prefix=$1
program=$2
shift 2

export WINEDEBUG=-all
export WINEPREFIX=$prefix
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono/Gecko install dialogs in a fresh prefix

if ! probe=$(wine --version 2>&1); then
  echo "run-wine: wine cannot run on this machine: $probe" >&2
  exit 77
fi

# The first run creates the prefix (about 20 s); several tests may start at once, so one
# creates it while the others wait.
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then
    wineboot --init >/dev/null 2>&1
    wineserver -w
  fi
) 9>"$prefix.lock"

peer_pid=""
cleanup() {
  if [ -n "$peer_pid" ]; then kill "$peer_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

if [ -n "$peer" ]; then
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/run-wine-peer.XXXXXX")
  mkfifo "$fifo"
  bash -c "exec $peer" >"$fifo" &
  peer_pid=$!
  exec 8<"$fifo"
  rm -f "$fifo"
  if ! read -r -t 10 tty_path <&8; then
    echo "run-wine: the COM1 peer printed no terminal path" >&2
    exit 1
  fi
  mkdir -p "$prefix/dosdevices"
  ln -sfn "$tty_path" "$prefix/dosdevices/com1"
fi

# Run from the program's folder, where its DLLs are.
cd "$(dirname "$program")"
status=0
wine "./$(basename "$program")" "$@" || status=$?
exit "$status"
