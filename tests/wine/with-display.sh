#!/bin/sh
# Runs the command given where there is an X display, which wine needs for windows (the test
# command runs the Windows builds under xvfb-run). Without one it exits 77, which the wine
# tests declare as their skip status, so CTest reports them skipped rather than failed.
#
#   with-display.sh COMMAND [ARGS...]
if [ -z "$DISPLAY" ]; then
  echo 'no X display: run under xvfb-run' >&2
  exit 77
fi
exec "$@"
