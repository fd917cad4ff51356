#!/bin/bash
# Times the converter, the listing, the join, a drop of ten files at once and
# start-up code (-s) for a normal 16K and a 512K Ocean cartridge against a
# plain copy of the same bytes, a menu (-m) of 60 8 KiB cartridges against
# cat of the same 60 files into one, and measures the conversion's peak
# resident memory against a program that does nothing but start, and that of
# the ten-file run against the one-file run.
# With --against, a second romtwine program (an earlier release, another
# branch's build) is timed in the same runs beside this one, and each of its
# figures is printed next to this program's.
# A tool to rerun by hand, not a test: it reports every figure beside its
# target and ends with 0 whether or not the targets are met.
#
# Usage: bench/run.sh [--against OTHER]   (from anywhere; builds into build/bench)
#        ROMTWINE_AGAINST=OTHER bench/run.sh is the same as --against OTHER.
set -eu

other=${ROMTWINE_AGAINST:-}
while [ $# -gt 0 ]; do
    case $1 in
    --against) [ $# -ge 2 ] || { echo "bench: --against needs a program" >&2; exit 2; }
        other=$2; shift 2 ;;
    --against=*) other=${1#--against=}; shift ;;
    *) echo "usage: bench/run.sh [--against OTHER]" >&2; exit 2 ;;
    esac
done
if [ -n "$other" ]; then
    if [ ! -x "$other" ] || [ -d "$other" ]; then
        echo "bench: $other is not a program" >&2
        exit 2
    fi
    other=$(cd "$(dirname "$other")" && pwd)/$(basename "$other")
fi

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

# Every program runs from a copy made here: a file that the linker has just
# written starts about 0.1 ms slower than a copy of it, and an installed
# program is a copy too. The two romtwine programs get the same name in
# folders of names as long, so that neither has more to map.
timed=$build/timed
rm -rf "$timed"
mkdir -p "$timed/this" "$timed/that"
cp "$program" "$timed/this/romtwine"
program=$timed/this/romtwine
for idle in idle idle_libs; do
    if [ -x "$build/$idle" ]; then
        cp "$build/$idle" "$timed/this/$idle"
    fi
done
if [ -n "$other" ]; then
    other_given=$other
    cp "$other" "$timed/that/romtwine"
    other=$timed/that/romtwine
fi

cd "$work"

# A run that does not succeed would make the timings meaningless: each check
# ends the benchmark with the run's status and what it wrote.
fail() {
    echo "bench: $*" >&2
    exit 1
}

size_of() {
    stat -c %s "$1" 2>/dev/null || echo no
}

# A conversion gives status 0 and two outputs of 512 KiB.
check_conversion() {
    local run=$1 input=$2 status=0 u4 u3
    "$run" "$input.crt" </dev/null >/dev/null || status=$?
    u4=$(size_of "${input}_U4.bin")
    u3=$(size_of "${input}_U3.bin")
    if [ "$status" != 0 ] || [ "$u4" != 524288 ] || [ "$u3" != 524288 ]; then
        fail "$run: converting $input.crt gave status $status, U4 $u4 bytes, U3 $u3 bytes"
    fi
}

# Start-up code (-s) gives status 0 and a U3 image that holds it.
check_start_up() {
    local run=$1 input=$2 status=0 u3
    "$run" "$input.crt" -s </dev/null >/dev/null || status=$?
    u3=$(size_of "${input}_U3.bin")
    if [ "$status" != 0 ] || [ "$u3" = no ] || [ "$u3" -lt 8192 ]; then
        fail "$run: $input.crt -s gave status $status, U3 $u3 bytes"
    fi
}

# Ten full images dropped at once give status 0 and twenty chip images of
# 512 KiB, as many bytes as ten copies of the image.
check_drop() {
    local run=$1 status=0 name chip size
    "$run" "${drop[@]}" </dev/null >/dev/null || status=$?
    for name in "${drop[@]}"; do
        for chip in U4 U3; do
            size=$(size_of "${name%.crt}_$chip.bin")
            if [ "$status" != 0 ] || [ "$size" != 524288 ]; then
                fail "$run: the drop of ten full images gave status $status, ${name%.crt}_$chip.bin $size bytes"
            fi
        done
    done
}

# Whether the program makes a menu of the sixty: status 0 and a U4 image of
# 61 banks.
menu_made() {
    local run=$1 status=0
    rm -f collection_U4.bin collection_U3.bin
    "$run" "${menu[@]}" -m collection </dev/null >/dev/null 2>&1 || status=$?
    [ "$status" = 0 ] && [ "$(size_of collection_U4.bin)" = $((61 * 8192)) ]
}

# What this program wrote, kept to compare the other program's outputs with.
keep() {
    local name
    for name in "$@"; do
        cp "$name" "kept_$name"
    done
}

# "same" when the other program wrote the bytes this one did.
same_as_kept() {
    local name
    for name in "$@"; do
        cmp -s "$name" "kept_$name" || { echo differ; return; }
    done
    echo same
}

for input in full large; do
    check_conversion "$program" "$input"
done
keep full_U4.bin full_U3.bin

for input in normal16k ocean512k; do
    check_start_up "$program" "$input"
    keep "${input}_U4.bin" "${input}_U3.bin"
done

# Nor would a listing or a join that fails. The join reads joined_U4.bin and
# joined_U3.bin (the full image's chips) and must make a new joined.crt on
# every run; what it writes once is the copy's input, the same bytes.
status=0
"$program" full.crt -l </dev/null >/dev/null || status=$?
[ "$status" = 0 ] || fail "listing full.crt gave status $status"
cp full_U4.bin joined_U4.bin
cp full_U3.bin joined_U3.bin
rm -f joined.crt
status=0
"$program" joined.crt -j </dev/null >/dev/null || status=$?
size=$(size_of joined.crt)
if [ "$status" != 0 ] || [ "$size" != "$(stat -c %s full.crt)" ]; then
    fail "joining the full image's chips gave status $status, $size bytes"
fi
mv joined.crt joined_once.crt

drop=()
for i in 0 1 2 3 4 5 6 7 8 9; do
    cp full.crt "drop$i.crt"
    drop+=("drop$i.crt")
done
mkdir -p copies
check_drop "$program"

# Sixty normal 8K cartridges in one menu: cat of the sixty into one file
# opens and reads as many files and writes about as many bytes.
menu=()
for i in $(seq -w 0 59); do
    cp normal8k.crt "menu$i.crt"
    menu+=("menu$i.crt")
done
menu_made "$program" || fail "$program: the menu of sixty 8K cartridges failed"
keep collection_U4.bin collection_U3.bin

# The other program must do the same jobs, and a menu if it has -m; its
# outputs are compared with this program's for the summary.
other_label=
other_menu=
same_full=
same_start_up=
same_menu=
if [ -n "$other" ]; then
    other_label=$("$other" --version </dev/null 2>/dev/null | head -n 1 || true)
    other_label="against ${other_label:-$other_given}"
    check_conversion "$other" full
    same_full=$(same_as_kept full_U4.bin full_U3.bin)
    same_start_up=same
    for input in normal16k ocean512k; do
        check_start_up "$other" "$input"
        [ "$(same_as_kept "${input}_U4.bin" "${input}_U3.bin")" = same ] || same_start_up=differ
    done
    check_drop "$other"
    if menu_made "$other"; then
        other_menu=yes
        same_menu=$(same_as_kept collection_U4.bin collection_U3.bin)
    fi
fi

# The other program's commands for the next hyperfine run, each named
# "<label>, <what>".
others=()
add_other() {
    others+=(-n "$other_label, $1" "$2")
}

# Without a shell in between, the start of a shell does not blur the figures.
no_shell=()
if hyperfine --help | grep -q -- '^ *-N'; then
    no_shell=(-N)
fi
echo "== Timing ($(hyperfine --version), ${no_shell[*]:-with a shell}, outputs overwritten)"
others=()
[ -z "$other" ] || add_other "full image" "$other full.crt"
# Standard input at its end lets the program's closing hold return at once.
hyperfine "${no_shell[@]}" --warmup 10 --min-runs 50 --export-json "$work/times.json" \
    -n "cp, full image" "cp full.crt copy.crt" \
    -n "romtwine, full image" "$program full.crt" \
    "${others[@]}" \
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
others=()
if [ -n "$other" ]; then
    add_other "-s, normal 16K" "$other normal16k.crt -s"
    add_other "-s, Ocean 512K" "$other ocean512k.crt -s"
fi
hyperfine "${no_shell[@]}" --warmup 10 --min-runs 50 --export-json "$work/start_up_times.json" \
    -n "cp, normal 16K" "cp normal16k.crt copy.crt" \
    -n "romtwine -s, normal 16K" "$program normal16k.crt -s" \
    -n "cp, Ocean 512K" "cp ocean512k.crt copy.crt" \
    -n "romtwine -s, Ocean 512K" "$program ocean512k.crt -s" \
    "${others[@]}" \
    </dev/null
echo "== Timing ten full images at once (outputs overwritten)"
others=()
[ -z "$other" ] || add_other "ten full images" "$other ${drop[*]}"
hyperfine "${no_shell[@]}" --warmup 5 --min-runs 30 --export-json "$work/drop_times.json" \
    -n "cp, ten full images" "cp ${drop[*]} copies" \
    -n "romtwine, ten full images" "$program ${drop[*]}" \
    "${others[@]}" \
    </dev/null

# cat needs a shell to write one file, which it then truncates on every run
# as romtwine does its two (ext4 writes a file replaced by truncation back
# when it is closed); both go through the shell, whose start hyperfine
# subtracts.
echo "== Timing a menu of sixty 8K cartridges against cat of them (through a shell, outputs overwritten)"
others=()
[ -z "$other_menu" ] || add_other "-m, sixty 8K cartridges" "$other ${menu[*]} -m collection </dev/null"
hyperfine --warmup 5 --min-runs 50 --export-json "$work/menu_times.json" \
    -n "cat, sixty 8K cartridges" "cat ${menu[*]} >catted.bin" \
    -n "romtwine -m, sixty 8K cartridges" "$program ${menu[*]} -m collection </dev/null" \
    "${others[@]}" \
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
idle_rss=$(peak_rss "$timed/this/idle")
libs_rss=
if [ -x "$timed/this/idle_libs" ]; then
    libs_rss=$(peak_rss "$timed/this/idle_libs")
fi
other_rss=
other_drop_rss=
if [ -n "$other" ]; then
    other_rss=$(peak_rss "$other" full.crt)
    other_drop_rss=$(peak_rss "$other" "${drop[@]}")
fi

echo "== Summary"
python3 - "$work/times.json" "$work/join_times.json" "$work/drop_times.json" "$work/start_up_times.json" \
    "$work/menu_times.json" \
    "$(stat -c %s full.crt)" \
    "$(stat -c %s large.crt)" "$program_rss" "$idle_rss" "$libs_rss" "$drop_rss" \
    "$other_label" "$other_rss" "$other_drop_rss" "$same_full" "$same_start_up" "$same_menu" \
    "$work/summary.json" <<'EOF'
import json
import sys

(times_file, join_times_file, drop_times_file, start_up_times_file, menu_file, full_size, large_size, program_rss,
 idle_rss, libs_rss, drop_rss, other, other_rss, other_drop_rss, same_full, same_start_up, same_menu,
 summary_file) = sys.argv[1:]
median = {r["command"]: r["median"]
          for name in (times_file, join_times_file, drop_times_file, start_up_times_file, menu_file)
          for r in json.load(open(name))["results"]}
# Every ratio and memory figure by name, for comparing several runs.
summary = {}


def verdict(met):
    return "met" if met else "MISSED"


def ms(seconds):
    return f"{seconds * 1e3:.2f} ms"


def ratio_line(label, ratio, target, key):
    summary[key] = ratio
    print(f"  {label:<30}{ratio:6.2f}   target <= {target:<5}  {verdict(ratio <= target)}")


# The other program's ratio to the same baseline, below this program's; with
# own, also whether this program was no slower than the other.
def other_line(what, baseline, key, own=None):
    command = f"{other}, {what}"
    if command not in median:
        return
    theirs = median[command]
    summary[key] = theirs / baseline
    line = f"  {other:<30}{theirs / baseline:6.2f}   ({ms(theirs)})"
    if own is not None:
        summary["this / " + key] = own / theirs
        line += f"   this / that {own / theirs:.2f}   target <= 1   {verdict(own <= theirs)}"
    print(line)


cp_full = median["cp, full image"]
run_full = median["romtwine, full image"]
cp_large = median["cp, 64 MiB image"]
run_large = median["romtwine, 64 MiB image"]
print(f"full image ({int(full_size):,} bytes): cp {ms(cp_full)}, romtwine {ms(run_full)} (medians)")
ratio_line("ratio romtwine / cp", run_full / cp_full, 1.25, "full")
other_line("full image", cp_full, "other full", own=run_full)
print(f"64 MiB image ({int(large_size):,} bytes): cp {ms(cp_large)}, romtwine {ms(run_large)} (medians)")
ratio_line("64 MiB / (64 x full image)", run_large / (64 * run_full), 1.2, "linear")

run_list = median["romtwine -l, full image"]
print(f"listing the full image: cp {ms(cp_full)}, romtwine -l {ms(run_list)} (medians)")
ratio_line("ratio romtwine -l / cp", run_list / cp_full, 1.25, "list")
cp_join = median["cp, joined file"]
run_join = median["romtwine -j, two chip images"]
print(f"joining the two 512 KiB images: cp of the joined file {ms(cp_join)}, romtwine -j {ms(run_join)} (medians)")
ratio_line("ratio romtwine -j / cp", run_join / cp_join, 1.25, "join")
cp_drop = median["cp, ten full images"]
run_drop = median["romtwine, ten full images"]
print(f"ten full images at once: cp of the ten {ms(cp_drop)}, romtwine {ms(run_drop)} (medians)")
ratio_line("ratio romtwine / cp", run_drop / cp_drop, 1.25, "ten")
other_line("ten full images", cp_drop, "other ten")
for kind, key in (("normal 16K", "-s 16k"), ("Ocean 512K", "-s ocean")):
    cp_kind = median[f"cp, {kind}"]
    run_kind = median[f"romtwine -s, {kind}"]
    print(f"start-up code, {kind}: cp {ms(cp_kind)}, romtwine -s {ms(run_kind)} (medians)")
    ratio_line("ratio romtwine -s / cp", run_kind / cp_kind, 1.25, key)
    other_line(f"-s, {kind}", cp_kind, "other " + key)
cat_menu = median["cat, sixty 8K cartridges"]
run_menu = median["romtwine -m, sixty 8K cartridges"]
print(f"a menu of sixty 8K cartridges: cat of the sixty {ms(cat_menu)}, romtwine -m {ms(run_menu)} (medians)")
ratio_line("ratio romtwine -m / cat", run_menu / cat_menu, 1.25, "menu")
if other:
    if f"{other}, -m, sixty 8K cartridges" in median:
        other_line("-m, sixty 8K cartridges", cat_menu, "other menu")
    else:
        print(f"  {other}: makes no menu (-m)")

print(f"peak RSS: romtwine on the full image {int(program_rss):,} KiB, against")
summary["rss one"] = int(program_rss)
summary["rss ten"] = int(drop_rss)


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
if other:
    summary["other rss one"] = int(other_rss)
    summary["other rss ten"] = int(other_drop_rss)
    for what, own, theirs in (("one full image", program_rss, other_rss),
                              ("ten full images", drop_rss, other_drop_rss)):
        print(f"peak RSS, {what}: romtwine {int(own):,} KiB, {other} {int(theirs):,} KiB   "
              f"target no higher   {verdict(int(own) <= int(theirs))}")
    print(f"{other} wrote the same bytes as romtwine: full image {same_full}, -s {same_start_up}"
          + (f", -m {same_menu}" if same_menu else ""))
json.dump(summary, open(summary_file, "w"), indent=1)
EOF
