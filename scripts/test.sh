#!/usr/bin/env bash
# The test command: installs what the project needs, builds every configuration and runs
# every suite (plain, AddressSanitizer + UndefinedBehaviorSanitizer, fuzzers for a bounded
# time, and the 32-bit Windows binaries under wine).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
telvora_install_packages "${TELVORA_RUN_PACKAGES[@]}" "${TELVORA_TEST_PACKAGES[@]}"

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
# The Windows binaries: 32-bit as shipped, and a 64-bit build of the same sources, which
# wine64 runs where the machine cannot execute 32-bit code (wine then skips the 32-bit
# runs and says why). wine needs an X display for the windows it creates.
for preset in mingw32 mingw64; do
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$(declare -f run_preset); jobs=$jobs; run_preset $preset"
done
# The Windows archive as shipped (32-bit): build/mingw32/telvora-<version>-win32.zip.
cmake --build --preset mingw32 --target package
echo "All suites passed."
