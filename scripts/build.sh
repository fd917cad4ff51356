#!/bin/sh
# Builds romtwine (Release) and converts the bundled example cartridge.
# Installs cmake and g++ first where they are missing (Debian, as root or via sudo).
set -eu
cd "$(dirname "$0")/.."

sh scripts/install_missing.sh cmake g++

cmake -S . -B build/program -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build/program -j "$(nproc)"
cd examples
../build/program/romtwine easy.crt </dev/null
ls -l easy_U4.bin easy_U3.bin
