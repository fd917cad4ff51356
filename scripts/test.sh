#!/bin/sh
# Installs what the build and the tests need where it is missing (Debian, as
# root or via sudo), then builds and tests every flavour of romtwine:
#   the Windows program (MinGW-w64), tested under wine with the native suites,
#   the offline page romtwine.html (Emscripten), tested in headless Chromium
#   against the native program,
#   the images that the program writes booted on VICE x64sc (EmulatorJS's
#   core, from the npm registry into build/vice) in headless Chromium,
#   the native Release build (with its man page, install layout, Debian
#   package and tarball, and the zip), and a build with AddressSanitizer and
#   UndefinedBehaviorSanitizer, which runs the suites and the damaged images,
#   and the libFuzzer targets (clang), 20 seconds each.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install_missing.sh $(sed 's/#.*//' scripts/packages.txt)
sh scripts/install_vice.sh build/vice || echo "EmulatorJS and its VICE core are not installed: the VICE tests skip"

# Every warning is an error here.
jobs="$(nproc)"
cmake --preset windows -DROMTWINE_WERROR=ON
cmake --build --preset windows -j "$jobs"

cmake --preset web -DROMTWINE_WERROR=ON
cmake --build --preset web -j "$jobs"

cmake --preset release -DROMTWINE_WERROR=ON -DROMTWINE_WINDOWS_EXE="$PWD/build/windows/romtwine.exe" \
    -DROMTWINE_WEB_PAGE="$PWD/build/web/romtwine.html" -DROMTWINE_VICE_PACKAGES="$PWD/build/vice"
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

cmake --preset sanitize -DROMTWINE_WERROR=ON
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

sh scripts/fuzz.sh 20
