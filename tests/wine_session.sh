#!/bin/sh
# Starts (start) or stops (stop) the wine session that the Windows suites
# share: one prefix in the build tree, one wine server kept up between runs
# so that only the first start pays for creating the prefix.
set -e
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
case "$1" in
    start)
        wineserver -p </dev/null >/dev/null 2>&1 || true
        wine wineboot --init </dev/null >/dev/null 2>&1
        ;;
    stop)
        wineserver -k 2>/dev/null || true
        ;;
esac
