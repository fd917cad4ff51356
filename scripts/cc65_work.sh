# Sourced by the scripts that assemble with ca65 and ld65 (Debian package
# cc65): exits with 77 when either is missing, makes the folder $work that
# goes on exit, and gives byte_table, a file's bytes as the rows of a C++
# table.
for tool in ca65 ld65; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (Debian package cc65)" >&2
        exit 77
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

byte_table() {
    od -An -v -tx1 "$1" | tr a-f A-F |
        sed -e 's/^ *//' -e 's/ *$//' -e 's/\([0-9A-F][0-9A-F]\)/0x\1,/g' -e 's/^/    /'
}
