#!/usr/bin/env bash
# Runs a Windows test program under wine, in a wine prefix kept inside the build tree. A 32-bit
# program runs under wine (which needs a machine that executes 32-bit code); a 64-bit one under
# wine64.
#
#   run-wine.sh [--fixed-font FACE] [--sans-font FACE] [--wine-dialog-fonts] [--com1-peer COMMAND]
#               PREFIX_DIR PROGRAM.exe [ARGS...]
#
# Fonts: wine has no stock fonts of its own here and would borrow whatever faces fontconfig
# offers, so results would depend on the machine. The prefix maps the names of the stock fonts
# (FontSubstitutes: Courier, which ANSI_FIXED_FONT and SYSTEM_FIXED_FONT ask for, Fixedsys,
# Terminal, Courier New; and MS Sans Serif, MS Shell Dlg, System, Tahoma, Arial for the
# proportional ones) to the faces the tests are written for: by default Liberation Mono and
# Liberation Sans (Debian package fonts-liberation2, in scripts/packages.sh). --fixed-font
# and --sans-font name others; a prefix keeps the faces it was given last, so tests that use
# different faces use different prefixes. OEM_FIXED_FONT names no face and gets wine's default
# fixed-pitch family, Liberation Mono unless Courier New is installed. The program finds the
# fixed face in TELVORA_WINE_FIXED_FONT, to check what it got. A face fontconfig does not
# know stops the run (status 1) before wine starts.
#
# --wine-dialog-fonts gives the prefix Windows' own dialog faces instead, from wine's fonts
# (package fonts-wine, which this wine does not look for by itself): MS Sans Serif (the raster
# font the telvora window is designed with) and Tahoma, copied into the prefix's Fonts folder,
# with MS Shell Dlg and MS Shell Dlg 2 (message boxes, the status bar) mapped to Tahoma as on
# Windows; System and Arial still go to the sans face. Without fonts-wine the run stops
# (status 1) before wine starts.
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
fixed_font="Liberation Mono"
sans_font="Liberation Sans"
wine_dialog_fonts=""
while [ $# -gt 0 ]; do
  case $1 in
    --com1-peer) peer=$2; shift 2 ;;
    --fixed-font) fixed_font=$2; shift 2 ;;
    --sans-font) sans_font=$2; shift 2 ;;
    --wine-dialog-fonts) wine_dialog_fonts=yes; shift ;;
    *) break ;;
  esac
done
prefix=$1
program=$2
shift 2

export WINEDEBUG=-all
export WINEPREFIX=$prefix
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono/Gecko install dialogs in a fresh prefix
export TELVORA_WINE_FIXED_FONT=$fixed_font

# The PE header's machine field tells a 64-bit program (0x8664) from a 32-bit one (0x14c).
pe_offset=$(od -An -t u4 -j 60 -N 4 "$program" | tr -d ' ')
machine=$(od -An -t x2 -j $((pe_offset + 4)) -N 2 "$program" | tr -d ' ')
wine=wine
if [ "$machine" = "8664" ]; then wine=/usr/lib/wine/wine64; fi

if ! probe=$("$wine" --version 2>&1); then
  echo "run-wine: wine cannot run on this machine: $probe" >&2
  exit 77
fi

for face in "$fixed_font" "$sans_font"; do
  if command -v fc-list >/dev/null && [ -z "$(fc-list ":family=$face" family)" ]; then
    echo "run-wine: no font with the face '$face' on this machine (install fonts-liberation2: scripts/packages.sh)" >&2
    exit 1
  fi
done

wine_fonts=/usr/share/wine/fonts
wine_dialog_font_files=(sserife.fon tahoma.ttf tahomabd.ttf)
if [ -n "$wine_dialog_fonts" ]; then
  for file in "${wine_dialog_font_files[@]}"; do
    if [ ! -f "$wine_fonts/$file" ]; then
      echo "run-wine: no $wine_fonts/$file on this machine (install fonts-wine: scripts/packages.sh)" >&2
      exit 1
    fi
  done
fi

# The stock font names and the face each is mapped to, as a registry file. With wine's dialog
# faces, MS Sans Serif and Tahoma are themselves (a mapping left by an earlier run is deleted).
font_substitutes() {
  printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
  local name
  for name in "Courier" "Courier New" "Fixedsys" "Terminal"; do
    printf '"%s"="%s"\r\n' "$name" "$fixed_font"
  done
  if [ -n "$wine_dialog_fonts" ]; then
    printf '"%s"=-\r\n' "MS Sans Serif" "Tahoma"
    printf '"%s"="Tahoma"\r\n' "MS Shell Dlg" "MS Shell Dlg 2"
    for name in "System" "Arial"; do
      printf '"%s"="%s"\r\n' "$name" "$sans_font"
    done
  else
    for name in "MS Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2" "System" "Tahoma" "Arial"; do
      printf '"%s"="%s"\r\n' "$name" "$sans_font"
    done
  fi
}

# The first run creates the prefix (about 20 s); several tests may start at once, so one
# creates it while the others wait. Each stamp is written last, so a set-up that was cut
# short is done again; the ready stamp's name changes with the set-up, so older prefixes are
# set up again too; the fonts are set again whenever the faces asked for change.
com1_link=$prefix/com1-peer
fonts_wanted="$fixed_font / $sans_font${wine_dialog_fonts:+ / wine dialog fonts}"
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
  if [ -n "$wine_dialog_fonts" ]; then
    mkdir -p "$prefix/drive_c/windows/Fonts"
    for file in "${wine_dialog_font_files[@]}"; do
      cp -u "$wine_fonts/$file" "$prefix/drive_c/windows/Fonts/"
    done
  fi
  if [ "$(cat "$prefix/.tests-fonts" 2>/dev/null)" != "$fonts_wanted" ]; then
    font_substitutes >"$prefix/drive_c/telvora-fonts.reg"
    "$wine" reg import 'C:\telvora-fonts.reg' >/dev/null 2>&1
    wineserver -w
    printf '%s\n' "$fonts_wanted" >"$prefix/.tests-fonts"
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
