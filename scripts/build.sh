#!/bin/sh
# Builds romtwine (Release) and converts the bundled example cartridge.
# Installs cmake and g++ first where they are missing (Debian, as root or via sudo).
set -eu
cd "$(dirname "$0")/.."

missing=""
for package in cmake g++; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
fi

cmake -S . -B build/program -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build/program -j "$(nproc)"
cd examples
../build/program/romtwine easy.crt </dev/null
ls -l easy_U4.bin easy_U3.bin
