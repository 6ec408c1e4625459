#!/usr/bin/env bash
# command_line_test.sh TELVORA: the program reads none of its arguments, and hands none to
# Qt: started with Qt's -qwindowtitle and -qwindowgeometry it keeps its caption, place and
# size. Runs the real program on a virtual X display without a window manager, where the
# window stands exactly where the program puts it, and reads it back with xwininfo.
set -uo pipefail
telvora=$1
for tool in xvfb-run xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/packages.sh installs it)"; exit 1; }
done

# Prints the xwininfo line of the window named by the program or by the options, once shown.
shown_window() {
  "$1" -qwindowtitle Changed -qwindowgeometry 200x100+5+5 &
  local pid=$! line=""
  for _ in $(seq 100); do
    line=$(xwininfo -root -tree 2>/dev/null | grep -E '"(Telvora Device Programming  V\. 2\.0|Changed)"')
    [ -n "$line" ] && break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "$line"
}

line=$(xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$(declare -f shown_window); shown_window $(printf '%q' "$telvora")")
echo "window: $line"
case "$line" in
  *'"Telvora Device Programming  V. 2.0"'*' 536x371+148+113 '*) echo PASS ;;
  "") echo "FAIL: no telvora window was shown"; exit 1 ;;
  *) echo "FAIL: expected the caption \"Telvora Device Programming  V. 2.0\" at 536x371+148+113"; exit 1 ;;
esac
