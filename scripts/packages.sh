# Debian packages the project needs to build, test and run. Sourced by test.sh and run.sh.
# Installs only what is missing, so a machine that has everything pays nothing.

TELVORA_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  nlohmann-json3-dev libvterm-dev libcli11-dev libudev-dev
  desktop-file-utils man-db
  xvfb xauth x11-utils fonts-dejavu-core
  python3
  g++-mingw-w64-i686 g++-mingw-w64-x86-64
  wine wine32:i386 wine64
)

telvora_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

telvora_install_packages() {
  local missing=() pkg
  for pkg in "${TELVORA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  # wine32 is an i386 package.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    telvora_as_root dpkg --add-architecture i386
  fi
  # Wait for another apt (an unattended upgrade, a second checkout's run) rather than fail.
  local wait_lock=(-o DPkg::Lock::Timeout=600)
  telvora_as_root apt-get "${wait_lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive telvora_as_root apt-get "${wait_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}
