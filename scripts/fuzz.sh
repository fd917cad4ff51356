#!/bin/sh
# Builds the fuzz targets (preset fuzz, clang) and runs all of them at once,
# each for the given seconds (default 20) from the seed inputs: the target's
# own minimised corpus in fuzz/corpus/<target>, examples/ and the real
# cartridges in ../shared/corpus where that folder exists. A crash,
# leak, timeout or exit of a target fails the run; libFuzzer saves the input
# that did it in build/fuzz/runs/artifacts/, named after the target.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-20}"

cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

runs="$PWD/build/fuzz/runs"
rm -rf "$runs"
mkdir -p "$runs/artifacts" "$runs/tmp"
# The targets' folders, and what a crash leaves in them, stay in the build.
export TMPDIR="$runs/tmp"
corpus="$(cd .. && pwd)/shared/corpus"

# The first folder is the target's own, where it keeps the inputs it finds;
# the seed folders are only read. Inputs may be a little longer than a full
# EasyFlash image, so that the real ones are fuzzed whole.
start() {
    target="$1_fuzzer"
    mkdir "$runs/$1"
    if [ -d "$corpus" ]; then
        set -- "$runs/$1" "$PWD/fuzz/corpus/$1" "$PWD/examples" "$corpus"
    else
        set -- "$runs/$1" "$PWD/fuzz/corpus/$1" "$PWD/examples"
    fi
    "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=1100000 -reload=0 -artifact_prefix="$runs/artifacts/$target-" "$@" \
        </dev/null >"$runs/$target.log" 2>&1 &
}

targets="convert list join menu"
for what in $targets; do
    start "$what"
    eval "pid_$what=$!"
done

failed=""
for what in $targets; do
    eval "pid=\$pid_$what"
    log="$runs/${what}_fuzzer.log"
    if wait "$pid"; then
        echo "${what}_fuzzer: $(grep -E '^#[0-9]+' "$log" | tail -n 1)"
    else
        failed="$failed ${what}_fuzzer"
        echo "${what}_fuzzer FAILED; the end of $log:"
        tail -n 40 "$log"
    fi
done
if [ -n "$failed" ]; then
    echo "fuzzing failed:$failed; the inputs are in $runs/artifacts/ (add them to fuzz/regressions/)"
    exit 1
fi
echo "fuzzing: no target failed in $seconds seconds"
