#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test headless, then
# runs each fuzz target briefly on its corpus.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh fuzz
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZEZEZUZ_SANITIZE=ON -DZEZEZUZ_TESTS=ON
cmake --build build-test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
# GCC 12's sanitizer runtime can take a dynamic TLS block of a loaded plugin for one with an old
# glibc header (when it starts at a certain page offset) and then crash the leak checker at exit;
# its __tls_get_addr interception is what misreads it.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"

# Again under a decimal-comma locale: files, listings and fields must keep their decimal point
# whatever the environment says. Where the system lacks de_DE.UTF-8 it is compiled into the
# build folder, which needs no root.
comma=de_DE.UTF-8
if [ "$(LC_ALL=$comma locale decimal_point 2>/dev/null)" != "," ]; then
    export LOCPATH="$PWD/build-test/locales"
    if [ "$(LC_ALL=$comma locale decimal_point 2>/dev/null)" != "," ]; then
        mkdir -p "$LOCPATH"
        localedef -i de_DE -f UTF-8 "$LOCPATH/$comma" || true
    fi
    if [ "$(LC_ALL=$comma locale decimal_point 2>/dev/null)" != "," ]; then
        echo "test.sh: the locale $comma could not be made (is the package locales installed?)" >&2
        exit 1
    fi
fi
echo "Running the tests again under $comma"
LANG=$comma LC_ALL=$comma ZEZEZUZ_TEST_COMMA_LOCALE=1 \
    ctest --test-dir build-test --output-on-failure -j"$(nproc)"

# The fuzz targets, built with clang in their own folder, ten seconds each.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZEZEZUZ_FUZZ=ON -DZEZEZUZ_TESTS=OFF
cmake --build build-fuzz -j"$(nproc)"
fuzz/smoke.sh build-fuzz 10
