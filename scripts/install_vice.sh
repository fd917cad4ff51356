#!/bin/sh
# Installs VICE x64sc for the tests that boot images on it: the npm packages
# of EmulatorJS and of its VICE core, at the versions pinned here, from the
# npm registry into FOLDER (npm pack, then unpacked; nothing else is
# fetched), laid out as EmulatorJS looks for them: FOLDER/data/loader.js,
# FOLDER/data/cores/vice_x64sc-wasm.data. Does nothing when FOLDER already
# holds these versions; fails without npm.
#   sh scripts/install_vice.sh FOLDER
set -eu
[ $# -eq 1 ] || { echo "usage: install_vice.sh FOLDER" >&2; exit 1; }
folder="$1"
packages="@emulatorjs/emulatorjs@4.2.3 @emulatorjs/core-vice_x64sc@4.2.3"
[ "$(cat "$folder/packages" 2>/dev/null)" = "$packages" ] && exit 0
command -v npm >/dev/null || { echo "npm not found (Debian package npm)" >&2; exit 1; }
rm -rf "$folder"
mkdir -p "$folder/packs" "$folder/emulatorjs" "$folder/core"
( cd "$folder/packs" && npm pack --silent $packages >/dev/null )
tar xzf "$folder"/packs/emulatorjs-emulatorjs-*.tgz -C "$folder/emulatorjs" --strip-components=1
tar xzf "$folder"/packs/emulatorjs-core-vice_x64sc-*.tgz -C "$folder/core" --strip-components=1
mv "$folder/emulatorjs/data" "$folder/data"
mkdir -p "$folder/data/cores/reports"
cp "$folder"/core/*.data "$folder/data/cores/"
cp "$folder"/core/reports/*.json "$folder/data/cores/reports/"
echo "$packages" >"$folder/packages"
