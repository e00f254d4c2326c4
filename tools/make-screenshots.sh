#!/usr/bin/env bash
# Remakes every screenshot listed in docs/images/screenshots.txt with `orvanta --screenshot`.
#   tools/make-screenshots.sh [ORVANTA]    the editor to use, build/bin/orvanta by default
set -euo pipefail
cd "$(dirname "$0")/.."

orvanta=${1:-build/bin/orvanta}
if [ ! -x "$orvanta" ]; then
    echo "make-screenshots: no editor at $orvanta (./build.sh build makes one)" >&2
    exit 1
fi
list=docs/images/screenshots.txt

# A fresh home for every run, so no picture depends on this machine's settings or presets.
scratch=$(mktemp -d /tmp/orvanta-screenshots.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"

made=0
while IFS='|' read -r file options _caption; do
    file=$(sed 's/^[[:space:]]*//; s/[[:space:]]*$//' <<<"$file")
    [[ -z $file || $file == \#* ]] && continue
    # shellcheck disable=SC2086 # the options are words
    env HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
        XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
        "$orvanta" $options --screenshot "docs/images/$file"
    echo "docs/images/$file"
    made=$((made + 1))
done <"$list"
[ "$made" -gt 0 ] || { echo "make-screenshots: $list lists no screenshot" >&2; exit 1; }
