#!/usr/bin/env bash
# telvora's start-up beside a bare Qt window with the same widgets: time from launch to the
# window being mapped, processor time used by then, and resident memory once mapped and
# settled; medians of N runs of each, interleaved. Not a test: run by hand, figures go in bench/app/README.md.
#
#   bench/app/startup.sh [-n RUNS] [-s SETTLE_MS] [TELVORA]
#
# TELVORA defaults to the bench build's telvora. The helpers (bare_window,
# launch_until_mapped) come from the bench preset, which this script configures and builds
# as needed. Without DISPLAY it runs its own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."

runs=10
settle_ms=1000
while getopts "n:s:" option; do
  case $option in
    n) runs=$OPTARG ;;
    s) settle_ms=$OPTARG ;;
    *) sed -n '2,10p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

build=build/bench
targets=(bare_window launch_until_mapped)
telvora=${1:-}
if [ -z "$telvora" ]; then
  telvora=$build/app/telvora
  targets+=(telvora)
fi
[ -f "$build/build.ninja" ] || cmake --preset bench >/dev/null
cmake --build --preset bench --target "${targets[@]}" >/dev/null
bare=$build/bench/app/bare_window
launcher=$build/bench/app/launch_until_mapped
[ -x "$telvora" ] || { echo "no telvora at $telvora" >&2; exit 2; }

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  # -displayfd hands back the number of a free display once the server is ready.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
  [ -s "$scratch/display" ] || { echo "Xvfb did not start:" >&2; cat "$scratch/xvfb.log" >&2; exit 2; }
  export DISPLAY=":$(head -n1 "$scratch/display")"
fi
# Both programs see the same environment.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

measure() {  # program name -> appends "mapped_ms cpu_ms kib" to $scratch/<name>
  local line
  line=$("$launcher" --settle-ms "$settle_ms" -- "$1" 2>>"$scratch/stderr") ||
    { echo "measuring $1 failed:" >&2; cat "$scratch/stderr" >&2; exit 1; }
  [[ $line =~ mapped_ms=([0-9.]+)\ cpu_ms=([0-9.]+)\ rss_kib=([0-9]+) ]] ||
    { echo "unexpected output: $line" >&2; exit 1; }
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}" >>"$scratch/$2"
}

median() {  # column of $scratch/<name>
  awk -v c="$2" '{ print $c }' "$scratch/$1" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One unmeasured start of each fills the file-system and font caches.
"$launcher" --settle-ms 0 -- "$telvora" >/dev/null 2>&1 || true
"$launcher" --settle-ms 0 -- "$bare" >/dev/null 2>&1 || true
for _ in $(seq "$runs"); do
  measure "$telvora" telvora
  measure "$bare" bare
done

awk -v n="$runs" -v d="$DISPLAY" \
    -v tm="$(median telvora 1)" -v tc="$(median telvora 2)" -v tk="$(median telvora 3)" \
    -v bm="$(median bare 1)" -v bc="$(median bare 2)" -v bk="$(median bare 3)" '
  function verdict(ok) { return ok ? "met" : "MISSED" }
  BEGIN {
    printf "medians of %d runs each on %s\n", n, d
    printf "%-12s %12s %12s %10s\n", "program", "mapped (ms)", "CPU (ms)", "RSS (MiB)"
    printf "%-12s %12.1f %12.1f %10.1f\n", "telvora", tm, tc, tk / 1024
    printf "%-12s %12.1f %12.1f %10.1f\n", "bare window", bm, bc, bk / 1024
    printf "time ratio %.2f (target <= 1.5: %s), CPU ratio %.2f; telvora RSS %.1f MiB (target < 45: %s)\n",
           tm / bm, verdict(tm / bm <= 1.5), tc / bc, tk / 1024, verdict(tk / 1024 < 45)
  }'
