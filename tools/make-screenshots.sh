#!/usr/bin/env bash
# Remakes every screenshot listed in docs/images/screenshots.txt with `orvanta --screenshot`, on a
# private Xvfb screen of 1280 x 1024 (2560 x 2048 for the @2x pictures, drawn at 200 %), then the
# graph pictures of docs/dsp.md (fit-*.png, import-*.png) with `orvanta-cli graph`.
#   tools/make-screenshots.sh [ORVANTA]    the editor to use, build/bin/orvanta by default; the
#                                          command-line tool beside it draws the graph pictures
# The X servers take the first free display numbers; ORVANTA_XVFB_DISPLAY=N uses :N and :N+1.
set -euo pipefail
cd "$(dirname "$0")/.."

orvanta=${1:-build/bin/orvanta}
cli=$(dirname "$orvanta")/orvanta-cli
for program in "$orvanta" "$cli"; do
    if [ ! -x "$program" ]; then
        echo "make-screenshots: no program at $program (./build.sh build makes one)" >&2
        exit 1
    fi
done
list=docs/images/screenshots.txt

# A fresh home for the run, so no picture depends on this machine's settings or presets.
scratch=$(mktemp -d /tmp/orvanta-screenshots.XXXXXX)
xvfb_pid=
stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
trap 'stop_xvfb; rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"

# start_xvfb WIDTHxHEIGHT N: an X server with one screen of that size; sets $display.
start_xvfb() {
    local size=$1 n=$2
    if [ -n "${ORVANTA_XVFB_DISPLAY:-}" ]; then
        Xvfb ":$((ORVANTA_XVFB_DISPLAY + n))" -screen 0 "${size}x24" -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
        xvfb_pid=$!
        display=":$((ORVANTA_XVFB_DISPLAY + n))"
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$((ORVANTA_XVFB_DISPLAY + n))" ] && return
            sleep 0.1
        done
    else
        rm -f "$scratch/displayfd"
        mkfifo "$scratch/displayfd"
        Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$scratch/displayfd" >"$scratch/xvfb.log" 2>&1 &
        xvfb_pid=$!
        local number=
        read -r -t 10 number <"$scratch/displayfd" || true
        if [ -n "$number" ]; then
            display=":$number"
            return
        fi
    fi
    echo "make-screenshots: Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2
    exit 1
}

# shoot SCALE: every picture of the list drawn at that scale (1 or 2).
shoot() {
    local scale=$1 file options _caption made=0
    start_xvfb "$((1280 * scale))x$((1024 * scale))" "$((scale - 1))"
    while IFS='|' read -r file options _caption; do
        file=$(sed 's/^[[:space:]]*//; s/[[:space:]]*$//' <<<"$file")
        [[ -z $file || $file == \#* ]] && continue
        if [[ $file == *@2x.png ]]; then [ "$scale" -eq 2 ] || continue; else [ "$scale" -eq 1 ] || continue; fi
        # shellcheck disable=SC2086 # the options are words
        env HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
            XDG_RUNTIME_DIR="$scratch/runtime" DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
            "$orvanta" $options --screenshot "docs/images/$file"
        echo "docs/images/$file"
        made=$((made + 1))
    done <"$list"
    stop_xvfb
    count=$((count + made))
}

# The fits and the import of docs/dsp.md, each drawn with its target as the dashed overlay: the
# start-up table's page fitted to, or imported from, the examples of docs/examples.
graph_pictures() {
    local start=$scratch/start.orv02 examples=docs/examples
    export HOME=$scratch XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=offscreen
    "$cli" preset new "$start"
    # One picture a line: its name, the page, eq fit or eq import, the target, and the band selected
    # (its readout is best clear of the target's line).
    while read -r picture page command target select; do
        "$cli" eq "$command" "$start" --page "$page" "$examples/$target" -o "$scratch/$picture.orv02" >/dev/null
        "$cli" graph "$scratch/$picture.orv02" --page "$page" --overlay "$examples/$target" --select "$select" \
            -o "docs/images/$picture.png"
    done <<'PICTURES'
fit-measured-curve 0 fit measured-curve.txt 0
fit-mic-page 1 fit measured-curve.txt 7
import-wide-filters 0 import wide-filters.txt 0
fit-wide-filters 0 fit wide-filters.txt 0
PICTURES
}

count=0
shoot 1
shoot 2
[ "$count" -gt 0 ] || { echo "make-screenshots: $list lists no screenshot" >&2; exit 1; }
graph_pictures
