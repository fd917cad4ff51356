#!/bin/sh
# Installs those of the given Debian packages that are not installed yet,
# nor provided by an installed package (a nodejs of another source that
# provides npm, say), with one `apt-get update` before, as root or through
# sudo.
set -eu
provided="$(dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null |
    sed -n 's/^ii *|//p' | tr ',' '\n' | sed 's/(.*)//; s/ //g' | sort -u)"
missing=""
for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" && continue
    printf '%s\n' "$provided" | grep -qx "$package" && continue
    missing="$missing $package"
done
[ -n "$missing" ] || exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing </dev/null
