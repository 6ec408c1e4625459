#!/usr/bin/env bash
# Installs the build into a temporary prefix, as `cmake --install` puts a Debian-style
# installation in place, and checks what a desktop and another developer rely on: every
# program's --version, the desktop entry and its icons, the manual pages, the versioned
# shared libraries, and a C program built against them through pkg-config.
#
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/install_tree.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

install_tree "$build" "$prefix"

# Each program but telvora answers --version; telvora reads no arguments at all.
for program in telvora-cli telvora-sim tarvik-term; do
  out=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/$program" --version 2>&1) || fail "$program --version exited $?"
  [[ $out =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version printed \"$out\""
done
[ -x "$prefix/bin/telvora" ] || fail "telvora is not installed"

desktop=$prefix/share/applications/telvora.desktop
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
  grep -qx 'Exec=telvora' "$desktop" || fail "the desktop entry does not start telvora"
else
  fail "no desktop entry"
fi
for size in 16 32 48 64; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/telvora.png
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "no ${size}x${size} icon: $icon"
done

for page in telvora telvora-cli telvora-sim tarvik-term; do
  manual=$prefix/share/man/man1/$page.1
  if [ ! -f "$manual" ]; then fail "no manual page $manual"; continue; fi
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $page.1 warns: $warnings"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manual" 2>/dev/null | grep -q "^NAME" || fail "$page.1 renders no NAME section"
done

libdir=$(find "$prefix" -name 'libtarvikhf32.so' -printf '%h\n' | head -n 1)
for library in tarvikhf32 tarviksc32; do
  soname=$(objdump -p "$libdir/lib$library.so" | awk '/SONAME/ {print $2}')
  [ "$soname" = "lib$library.so.2" ] || fail "lib$library.so has SONAME \"$soname\", not lib$library.so.2"
  [ -f "$prefix/include/$library.h" ] || fail "no public header $library.h"
done

export PKG_CONFIG_PATH=$libdir/pkgconfig
work=$(mktemp -d -p "$prefix")
# shellcheck disable=SC2046  # pkg-config's output is a list of words
if cc -Wall -Wextra -Werror -o "$work/uses_libraries" "$source/tests/install/uses_libraries.c" \
      $(pkg-config --cflags --libs tarvikhf32 tarviksc32); then
  out=$(LD_LIBRARY_PATH=$libdir "$work/uses_libraries") || fail "the program built against the libraries failed"
  [ "$out" = "libraries work" ] || fail "the program printed \"$out\""
  objdump -p "$work/uses_libraries" | grep -q 'NEEDED.*libtarvikhf32\.so\.2' ||
    fail "the program is not bound to the versioned name libtarvikhf32.so.2"
else
  fail "a C program does not build against the installed libraries through pkg-config"
fi

[ "$failures" -eq 0 ] || exit 1
echo "installation checked in $prefix"
