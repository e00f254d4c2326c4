#!/bin/sh
# Builds the link fuzzer with clang and libFuzzer (plus ASan/UBSan) and runs it.
#   tools/fuzz/run-link-fuzzer.sh [seconds] [extra libFuzzer options]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-120}
[ $# -gt 0 ] && shift
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root/src/model" -I"$root/src/access" -I"$root/src/link" -I"$root/src/devsim" \
    "$here/LinkFuzzer.cpp" \
    "$root"/src/link/PacketCodec.cpp "$root"/src/link/Communications.cpp "$root"/src/link/BulkTransfer.cpp \
    "$root"/src/devsim/SimulatedDevice.cpp "$root"/src/access/MenuVisibility.cpp "$root"/src/model/*.cpp \
    -o "$out/link_fuzzer"
exec "$out/link_fuzzer" -max_total_time="$seconds" -max_len=4096 "$@" "$out/corpus"
