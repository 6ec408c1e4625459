#!/usr/bin/env bash
# The test command: installs what the project needs, builds every configuration and runs
# every suite (plain, AddressSanitizer + UndefinedBehaviorSanitizer, fuzzers for a bounded
# time, and the 32-bit Windows binaries under wine).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
telvora_install_packages

jobs=$(nproc)
run_preset() {
  local preset=$1
  echo "=== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

export QT_QPA_PLATFORM=offscreen
run_preset dev
run_preset asan
run_preset fuzz
# wine needs an X display for the windows it creates.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$(declare -f run_preset); jobs=$jobs; run_preset mingw32"
echo "All suites passed."
