# Sourced by the install checks. install_tree BUILD PREFIX: installs the build folder BUILD
# into PREFIX, quietly unless it fails.
install_tree() {
  local build=$1 prefix=$2 log
  log=$(mktemp)
  if ! cmake --install "$build" --prefix "$prefix" >"$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    echo "FAIL: cmake --install $build --prefix $prefix"
    return 1
  fi
  rm -f "$log"
}
