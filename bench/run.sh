#!/bin/bash
# Times the converter, the listing, the join, a drop of ten files at once and
# start-up code (-s) for a normal 16K and a 512K Ocean cartridge against a
# plain copy of the same bytes, a menu (-m) of 60 8 KiB cartridges against
# cat of the same 60 files into one, and measures the conversion's peak
# resident memory against a program that does nothing but start, and that of
# the ten-file run against the one-file run.
# A tool to rerun by hand, not a test: it reports every figure beside its
# target and ends with 0 whether or not the targets are met.
#
# Usage: bench/run.sh        (from anywhere; builds into build/bench)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench
work=$build/work
program=$build/romtwine
log=$build/bench.log

mkdir -p "$work"

. "$root/bench/common.sh"

cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}

echo "== Building the Release program and the input maker in build/bench"
quietly cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
quietly cmake --build "$build" -j2 --target romtwine make_inputs

cxx=$(cache_value CMAKE_CXX_COMPILER)
read -ra release_flags <<<"$(cache_value CMAKE_CXX_FLAGS) $(cache_value CMAKE_CXX_FLAGS_RELEASE)"

echo "== Generating the inputs"
"$build/bench/make_inputs" "$work/full.crt" "$work/large.crt"

# The baselines for memory: an empty program built with the same compiler
# and flags and linked the same way (static or dynamic). A dynamic program
# gets a second one that also loads the program's shared libraries, which
# the toolchain's --as-needed default drops from an empty program.
echo 'int main() {}' >"$build/idle.cpp"
rm -f "$build/idle_libs"
if readelf -l "$program" | grep -q 'program interpreter'; then
    quietly "$cxx" "${release_flags[@]}" -o "$build/idle" "$build/idle.cpp"
    mapfile -t needed < <(readelf -d "$program" | sed -n 's/.*Shared library: \[\(.*\)\]/-l:\1/p')
    quietly "$cxx" "${release_flags[@]}" -o "$build/idle_libs" "$build/idle.cpp" \
        -Wl,--no-as-needed "${needed[@]}"
else
    quietly "$cxx" "${release_flags[@]}" -static -o "$build/idle" "$build/idle.cpp"
fi

# A conversion that does not succeed would make the timings meaningless.
cd "$work"
for input in full large; do
    status=0
    "$program" "$input.crt" </dev/null >/dev/null || status=$?
    u4=$(stat -c %s "${input}_U4.bin" 2>/dev/null || echo no)
    u3=$(stat -c %s "${input}_U3.bin" 2>/dev/null || echo no)
    if [ "$status" != 0 ] || [ "$u4" != 524288 ] || [ "$u3" != 524288 ]; then
        echo "bench: converting $input.crt gave status $status, U4 $u4 bytes, U3 $u3 bytes" >&2
        exit 1
    fi
done

# Nor would start-up code that is not added.
for input in normal16k ocean512k; do
    status=0
    "$program" "$input.crt" -s </dev/null >/dev/null || status=$?
    u3=$(stat -c %s "${input}_U3.bin" 2>/dev/null || echo no)
    if [ "$status" != 0 ] || [ "$u3" = no ] || [ "$u3" -lt 8192 ]; then
        echo "bench: $input.crt -s gave status $status, U3 $u3 bytes" >&2
        exit 1
    fi
done

# Nor would a listing or a join that fails. The join reads joined_U4.bin and
# joined_U3.bin (the full image's chips) and must make a new joined.crt on
# every run; what it writes once is the copy's input, the same bytes.
status=0
"$program" full.crt -l </dev/null >/dev/null || status=$?
if [ "$status" != 0 ]; then
    echo "bench: listing full.crt gave status $status" >&2
    exit 1
fi
cp full_U4.bin joined_U4.bin
cp full_U3.bin joined_U3.bin
rm -f joined.crt
status=0
"$program" joined.crt -j </dev/null >/dev/null || status=$?
size=$(stat -c %s joined.crt 2>/dev/null || echo no)
if [ "$status" != 0 ] || [ "$size" != "$(stat -c %s full.crt)" ]; then
    echo "bench: joining the full image's chips gave status $status, $size bytes" >&2
    exit 1
fi
mv joined.crt joined_once.crt

# Ten full images dropped at once: twenty chip images of 512 KiB, as many
# bytes as ten copies of the image.
drop=()
for i in 0 1 2 3 4 5 6 7 8 9; do
    cp full.crt "drop$i.crt"
    drop+=("drop$i.crt")
done
mkdir -p copies
status=0
"$program" "${drop[@]}" </dev/null >/dev/null || status=$?
for name in "${drop[@]}"; do
    for chip in U4 U3; do
        size=$(stat -c %s "${name%.crt}_$chip.bin" 2>/dev/null || echo no)
        if [ "$status" != 0 ] || [ "$size" != 524288 ]; then
            echo "bench: the drop of ten full images gave status $status, ${name%.crt}_$chip.bin $size bytes" >&2
            exit 1
        fi
    done
done

# Sixty normal 8K cartridges in one menu: cat of the sixty into one file
# opens and reads as many files and writes about as many bytes.
menu=()
for i in $(seq -w 0 59); do
    cp normal8k.crt "menu$i.crt"
    menu+=("menu$i.crt")
done
status=0
"$program" "${menu[@]}" -m collection </dev/null >/dev/null || status=$?
u4=$(stat -c %s collection_U4.bin 2>/dev/null || echo no)
if [ "$status" != 0 ] || [ "$u4" != $((61 * 8192)) ]; then
    echo "bench: the menu of sixty 8K cartridges gave status $status, U4 $u4 bytes" >&2
    exit 1
fi

# Without a shell in between, the start of a shell does not blur the figures.
no_shell=()
if hyperfine --help | grep -q -- '^ *-N'; then
    no_shell=(-N)
fi
echo "== Timing ($(hyperfine --version), ${no_shell[*]:-with a shell}, outputs overwritten)"
# Standard input at its end lets the program's closing hold return at once.
hyperfine "${no_shell[@]}" --warmup 10 --min-runs 50 --export-json "$work/times.json" \
    -n "cp, full image" "cp full.crt copy.crt" \
    -n "romtwine, full image" "$program full.crt" \
    -n "romtwine -l, full image" "$program full.crt -l" \
    -n "cp, 64 MiB image" "cp large.crt copy.crt" \
    -n "romtwine, 64 MiB image" "$program large.crt" \
    </dev/null
# A join never replaces a file: each run, and its copy, writes a fresh name.
echo "== Timing the join (fresh output names)"
hyperfine "${no_shell[@]}" --warmup 10 --min-runs 50 --export-json "$work/join_times.json" \
    --prepare "rm -f fresh.crt" --prepare "rm -f joined.crt" \
    -n "cp, joined file" "cp joined_once.crt fresh.crt" \
    -n "romtwine -j, two chip images" "$program joined.crt -j" \
    </dev/null
echo "== Timing start-up code (outputs overwritten)"
hyperfine "${no_shell[@]}" --warmup 10 --min-runs 50 --export-json "$work/start_up_times.json" \
    -n "cp, normal 16K" "cp normal16k.crt copy.crt" \
    -n "romtwine -s, normal 16K" "$program normal16k.crt -s" \
    -n "cp, Ocean 512K" "cp ocean512k.crt copy.crt" \
    -n "romtwine -s, Ocean 512K" "$program ocean512k.crt -s" \
    </dev/null
echo "== Timing ten full images at once (outputs overwritten)"
hyperfine "${no_shell[@]}" --warmup 5 --min-runs 30 --export-json "$work/drop_times.json" \
    -n "cp, ten full images" "cp ${drop[*]} copies" \
    -n "romtwine, ten full images" "$program ${drop[*]}" \
    </dev/null

# cat needs a shell to write one file, which it then truncates on every run
# as romtwine does its two (ext4 writes a file replaced by truncation back
# when it is closed); both go through the shell, whose start hyperfine
# subtracts.
echo "== Timing a menu of sixty 8K cartridges against cat of them (through a shell, outputs overwritten)"
hyperfine --warmup 5 --min-runs 50 --export-json "$work/menu_times.json" \
    -n "cat, sixty 8K cartridges" "cat ${menu[*]} >catted.bin" \
    -n "romtwine -m, sixty 8K cartridges" "$program ${menu[*]} -m collection </dev/null" \
    </dev/null

# Peak resident set in KiB: the median of five runs.
peak_rss() {
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f %M -o "$work/rss" "$@" </dev/null >/dev/null
        cat "$work/rss"
    done | sort -n | sed -n 3p
}

echo "== Peak resident memory (GNU time, median of 5)"
program_rss=$(peak_rss "$program" full.crt)
drop_rss=$(peak_rss "$program" "${drop[@]}")
idle_rss=$(peak_rss "$build/idle")
libs_rss=
if [ -x "$build/idle_libs" ]; then
    libs_rss=$(peak_rss "$build/idle_libs")
fi

echo "== Summary"
python3 - "$work/times.json" "$work/join_times.json" "$work/drop_times.json" "$work/start_up_times.json" \
    "$work/menu_times.json" \
    "$(stat -c %s full.crt)" \
    "$(stat -c %s large.crt)" "$program_rss" "$idle_rss" "$libs_rss" "$drop_rss" <<'EOF'
import json
import sys

(times_file, join_times_file, drop_times_file, start_up_times_file, menu_file, full_size, large_size, program_rss,
 idle_rss, libs_rss, drop_rss) = sys.argv[1:]
median = {r["command"]: r["median"]
          for name in (times_file, join_times_file, drop_times_file, start_up_times_file, menu_file)
          for r in json.load(open(name))["results"]}

def verdict(met):
    return "met" if met else "MISSED"

cp_full = median["cp, full image"]
run_full = median["romtwine, full image"]
cp_large = median["cp, 64 MiB image"]
run_large = median["romtwine, 64 MiB image"]
ratio = run_full / cp_full
linearity = run_large / (64 * run_full)

print(f"full image ({int(full_size):,} bytes): cp {cp_full * 1e3:.2f} ms, "
      f"romtwine {run_full * 1e3:.2f} ms (medians)")
print(f"  ratio romtwine / cp           {ratio:6.2f}   target <= 1.25   {verdict(ratio <= 1.25)}")
print(f"64 MiB image ({int(large_size):,} bytes): cp {cp_large * 1e3:.2f} ms, "
      f"romtwine {run_large * 1e3:.2f} ms (medians)")
print(f"  64 MiB / (64 x full image)    {linearity:6.2f}   target <= 1.2    {verdict(linearity <= 1.2)}")

run_list = median["romtwine -l, full image"]
list_ratio = run_list / cp_full
print(f"listing the full image: cp {cp_full * 1e3:.2f} ms, romtwine -l {run_list * 1e3:.2f} ms (medians)")
print(f"  ratio romtwine -l / cp        {list_ratio:6.2f}   target <= 1.25   {verdict(list_ratio <= 1.25)}")
cp_join = median["cp, joined file"]
run_join = median["romtwine -j, two chip images"]
join_ratio = run_join / cp_join
print(f"joining the two 512 KiB images: cp of the joined file {cp_join * 1e3:.2f} ms, "
      f"romtwine -j {run_join * 1e3:.2f} ms (medians)")
print(f"  ratio romtwine -j / cp        {join_ratio:6.2f}   target <= 1.25   {verdict(join_ratio <= 1.25)}")
cp_drop = median["cp, ten full images"]
run_drop = median["romtwine, ten full images"]
drop_ratio = run_drop / cp_drop
print(f"ten full images at once: cp of the ten {cp_drop * 1e3:.2f} ms, romtwine {run_drop * 1e3:.2f} ms (medians)")
print(f"  ratio romtwine / cp           {drop_ratio:6.2f}   target <= 1.25   {verdict(drop_ratio <= 1.25)}")
for kind in ("normal 16K", "Ocean 512K"):
    cp_kind = median[f"cp, {kind}"]
    run_kind = median[f"romtwine -s, {kind}"]
    kind_ratio = run_kind / cp_kind
    print(f"start-up code, {kind}: cp {cp_kind * 1e3:.2f} ms, romtwine -s {run_kind * 1e3:.2f} ms (medians)")
    print(f"  ratio romtwine -s / cp        {kind_ratio:6.2f}   target <= 1.25   {verdict(kind_ratio <= 1.25)}")
cat_menu = median["cat, sixty 8K cartridges"]
run_menu = median["romtwine -m, sixty 8K cartridges"]
menu_ratio = run_menu / cat_menu
print(f"a menu of sixty 8K cartridges: cat of the sixty {cat_menu * 1e3:.2f} ms, romtwine -m {run_menu * 1e3:.2f} ms "
      "(medians)")
print(f"  ratio romtwine -m / cat       {menu_ratio:6.2f}   target <= 1.25   {verdict(menu_ratio <= 1.25)}")
print(f"peak RSS: romtwine on the full image {int(program_rss):,} KiB, against")

def rss_line(label, baseline):
    extra = int(program_rss) - int(baseline)
    print(f"  {label:<38} {int(baseline):>6,} KiB   difference {extra:>6,} KiB   "
          f"target <= 3,072 KiB   {verdict(extra <= 3072)}")

rss_line("an empty program", idle_rss)
if libs_rss:
    rss_line("an empty program with its libraries", libs_rss)
drop_growth = int(drop_rss) / int(program_rss) - 1
print(f"peak RSS: romtwine on ten full images at once {int(drop_rss):,} KiB, {drop_growth * 100:+.1f} % "
      f"against one   target <= +10 %   {verdict(drop_growth <= 0.10)}")
EOF
