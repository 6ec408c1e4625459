# Debian packages the project needs, in two sets. Sourced by run.sh and test.sh.
# Installs only what is missing, so a machine that has everything pays nothing.

# Building and running the programs (telvora, telvora-sim, telvora-cli): what the run command
# installs.
TELVORA_RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  nlohmann-json3-dev
  # telvora-cli: its command line, and the device database its "ports" reads.
  libcli11-dev libudev-dev
  # The window on a virtual display when there is no other.
  xvfb xauth
  # The window's face (Liberation Sans, drawn in place of the layout's "MS Sans Serif"),
  # and DejaVu, which any other face falls back to.
  fonts-liberation2 fonts-dejavu-core
)

# Building and running every test suite, fuzz target and benchmark, beyond the run set:
# what the test command adds.
TELVORA_TEST_PACKAGES=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libvterm-dev
  x11-utils
  # The install test: the desktop entry's validator, man, which renders the manual pages, and
  # file, which reads the icons' sizes.
  desktop-file-utils man-db file
  python3
  g++-mingw-w64-i686 g++-mingw-w64-x86-64
  wine wine32:i386 wine64
  # The wine tests map the stock fonts to Liberation Mono and Liberation Sans
  # (tests/wine/run-wine.sh); fonts-liberation2 of the run set holds both. The telvora window's
  # wine tests use wine's own MS Sans Serif and Tahoma instead, from fonts-wine.
  fonts-wine
)

telvora_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# telvora_install_packages PACKAGE...: installs those of them that are missing. A package
# of another architecture (name:arch) adds that architecture first.
telvora_install_packages() {
  local missing=() pkg arch
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  for pkg in "${missing[@]}"; do
    [[ $pkg == *:* ]] || continue
    arch=${pkg#*:}
    if [ "$arch" != "$(dpkg --print-architecture)" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
      telvora_as_root dpkg --add-architecture "$arch"
    fi
  done
  # Wait for another apt (an unattended upgrade, a second checkout's run) rather than fail.
  local wait_lock=(-o DPkg::Lock::Timeout=600)
  telvora_as_root apt-get "${wait_lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive telvora_as_root apt-get "${wait_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}
