#!/usr/bin/env bash
# Runs a Windows test program under wine, in a wine prefix kept inside the build tree. A 32-bit
# program runs under wine (which needs a machine that executes 32-bit code); a 64-bit one under
# wine64.
#
#   run-wine.sh [--com1-peer COMMAND] PREFIX_DIR PROGRAM.exe [ARGS...]
#
# --com1-peer starts COMMAND (a shell command line) first; it must end its first line with the
# path of a terminal (a pty slave) and keep it open while it runs. The prefix's COM1
# is pointed at that path, so the program's COM1 reaches whatever the peer does on the other
# side. The peer is stopped when the program ends.
#
# Wine's serial driver rewrites dosdevices/com<n> at the start of every wine session from the
# ports it finds (/dev/ttyS*), so a link made there by hand does not last. The prefix instead
# names COM1 once in the registry (HKLM\Software\Wine\Ports), as PREFIX_DIR/com1-peer: a link
# this script points at each run's peer.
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

# The PE header's machine field tells a 64-bit program (0x8664) from a 32-bit one (0x14c).
pe_offset=$(od -An -t u4 -j 60 -N 4 "$program" | tr -d ' ')
machine=$(od -An -t x2 -j $((pe_offset + 4)) -N 2 "$program" | tr -d ' ')
wine=wine
if [ "$machine" = "8664" ]; then wine=/usr/lib/wine/wine64; fi

if ! probe=$("$wine" --version 2>&1); then
  echo "run-wine: wine cannot run on this machine: $probe" >&2
  exit 77
fi

# The first run creates the prefix (about 20 s); several tests may start at once, so one
# creates it while the others wait. The stamp is written last, so a prefix whose set-up was
# cut short is set up again; its name changes with the set-up, so older prefixes are too.
com1_link=$prefix/com1-peer
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/.tests-ready-2" ]; then
    "$wine" wineboot --init >/dev/null 2>&1
    "$wine" reg add 'HKLM\Software\Wine\Ports' /v COM1 /t REG_SZ /d "$com1_link" /f >/dev/null 2>&1
    # Xvfb runs no window manager, for which wine would wait 2 s whenever a top-level window
    # is hidden or destroyed: the windows are left to wine itself.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    # The driver reads the ports when a session starts: end this one so the next reads COM1.
    wineserver -w
    touch "$prefix/.tests-ready-2"
  fi
  # Windows' own dialog faces, from wine's fonts (package fonts-wine), which this wine does not
  # look for by itself: MS Sans Serif (the raster font the telvora window is designed with) and
  # Tahoma (MS Shell Dlg: message boxes, the status bar). Without them wine would substitute
  # whatever sans-serif the machine has, and the window's texts would depend on the machine.
  fonts=$prefix/drive_c/windows/Fonts
  if [ ! -f "$fonts/sserife.fon" ] && [ -f /usr/share/wine/fonts/sserife.fon ]; then
    mkdir -p "$fonts"
    cp /usr/share/wine/fonts/{sserife.fon,tahoma.ttf,tahomabd.ttf} "$fonts/"
  fi
) 9>"$prefix.lock"

peer_pid=""
cleanup() {
  if [ -n "$peer_pid" ]; then
    # wineserver may hold the peer's terminal as its controlling one: stopping the peer first
    # would hang it up under the server, which then dumps its object table onto the test log.
    wineserver -w || true
    kill "$peer_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

if [ -n "$peer" ]; then
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/run-wine-peer.XXXXXX")
  mkfifo "$fifo"
  bash -c "exec $peer" >"$fifo" &
  peer_pid=$!
  exec 8<"$fifo"
  rm -f "$fifo"
  if ! read -r -t 10 first_line <&8; then
    echo "run-wine: the COM1 peer printed no terminal path" >&2
    exit 1
  fi
  tty_path=${first_line##* }  # the last word ("telvora-sim: listening on /dev/pts/N")
  ln -sfn "$tty_path" "$com1_link"
fi

# Run from the program's folder, where its DLLs are.
cd "$(dirname "$program")"
status=0
"$wine" "./$(basename "$program")" "$@" || status=$?
exit "$status"
