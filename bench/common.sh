# What the benchmark scripts share. Expects $log, the file that takes a
# step's messages.

# Stops with the step's own messages when it fails.
quietly() {
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        echo "bench: failed: $*" >&2
        exit 1
    fi
}
