#!/bin/bash
# Times the conversion of the full 1 MiB image in the offline page (median of
# 20 drops on the page's one instance, measured inside the page) against the
# native program converting the same file (hyperfine), in one run, and prints
# the ratio. A tool to rerun by hand, not a test: it ends with 0 whether or
# not the target is met.
#
# Usage: bench/web.sh        (from anywhere; builds build/web and build/bench-web)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench-web
work=$build/work
program=$build/romtwine
page=$root/build/web/romtwine.html
log=$build/bench.log
drops=20

mkdir -p "$work"

. "$root/bench/common.sh"

echo "== Building the page (preset web) and the Release program in build/bench-web"
cd "$root"
quietly cmake --preset web
quietly cmake --build --preset web -j2
quietly cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
quietly cmake --build "$build" -j2 --target romtwine make_inputs

echo "== Generating the full image"
quietly "$build/bench/make_inputs" "$work/full.crt" "$work/unused.crt" 0

cd "$work"
status=0
"$program" full.crt </dev/null >/dev/null || status=$?
if [ "$status" != 0 ]; then
    echo "bench: the native program converting full.crt gave status $status" >&2
    exit 1
fi

echo "== Timing the native program ($(hyperfine --version), -N, outputs overwritten)"
hyperfine -N --warmup 10 --min-runs 50 --export-json "$work/native.json" \
    -n "romtwine, full image" "$program full.crt" </dev/null

echo "== Dropping full.crt on the page $drops times (headless Chromium)"
/usr/bin/python3 "$root/bench/web_page.py" "$page" "$work/full.crt" "$drops" >"$work/page.json"

echo "== Summary"
/usr/bin/python3 - "$work/native.json" "$work/page.json" "$(stat -c %s full.crt)" <<'PYTHON'
import json
import statistics
import sys

native_file, page_file, size = sys.argv[1:]
native = json.load(open(native_file))["results"][0]["median"] * 1e3
page = json.load(open(page_file))
conversion = statistics.median(page["conversion_ms"])
listing = statistics.median(page["listing_ms"])
ratio = conversion / native
print(f"full image ({int(size):,} bytes), {page['browser'].split(') ')[-1]}")
print(f"  native conversion (hyperfine median)             {native:8.2f} ms")
print(f"  page conversion (median of {len(page['conversion_ms'])} drops, in the page) {conversion:8.2f} ms"
      f"   (first drop {page['conversion_ms'][0]:.2f} ms)")
print(f"  page listing of the same drops (median)          {listing:8.2f} ms")
print(f"  ratio page / native   {ratio:6.2f}   target <= 2   {'met' if ratio <= 2 else 'MISSED'}")
PYTHON
