#!/bin/sh
# romtwine.exe sets its console to UTF-8 and must put back the code page it
# found, however the run ends. Under wine a console exists only on a
# terminal, so each run is made in a pseudo-terminal (script), inside one
# cmd that sets code page 437 first and reads it back after the run.
# (Ending the hold with Ctrl+C cannot be shown here: wine's terminal console
# ends cmd as well.)
#   $1 wine   $2 romtwine.exe   $3 console_code_page.exe   $4 easy.crt
#   $5 scratch folder
set -eu
wine=$1 exe=$2 reader=$3 example=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
cp "$exe" "$work/romtwine.exe"
cp "$reader" "$work/code_page.exe"
cd "$work"
cp "$example" easy.crt
head -c 64 easy.crt >header.crt

failed=0
# Standard input from nul: the run does not wait, but writes to the console.
for arguments in "--version" "-h <nul" "missing.crt <nul" "header.crt <nul" "easy.crt <nul" "easy.crt -l <nul"; do
    seen=$(script -qc "$wine cmd /c 'chcp 437 >nul & romtwine.exe $arguments & code_page.exe'" /dev/null \
        </dev/null 2>&1 | sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' | tr -d '\r' | grep -a -o 'code-page=[0-9]*' || true)
    if [ "$seen" != "code-page=437" ]; then
        echo "romtwine.exe $arguments left: ${seen:-no code page read back}"
        failed=1
    fi
done
exit $failed
