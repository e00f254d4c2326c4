#!/bin/sh
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) into build-fuzz/
# and runs them, one after another, never more than one at a time.
#   tools/fuzz/fuzz.sh [SECONDS] [TARGET...]   fuzz each target for SECONDS (default 60), all targets
#                                              when none is named; FUZZ_RUNS=N also stops a target
#                                              after N executions
#   tools/fuzz/fuzz.sh --smoke                 each target over its committed seeds and a few hundred
#                                              mutations (what ./build.sh test runs)
#   tools/fuzz/fuzz.sh --list                  the target names
# The growing corpus of each target lives in build-fuzz/corpus/TARGET, seeded from
# tools/fuzz/corpus/TARGET; inputs that fail are kept in build-fuzz/findings/TARGET/.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_BUILD_DIR:-$root/build-fuzz}
targets="preset_file_fuzzer preset_json_fuzzer filter_set_fuzzer binding_tag_fuzzer report_descriptor_fuzzer link_fuzzer"

build() {
    CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_FUZZ=ON >/dev/null
    cmake --build "$out" --target $targets
}

case "${1:-}" in
--list) echo "$targets"; exit 0 ;;
--smoke) build; exec ctest --test-dir "$out" --output-on-failure ;;
esac

seconds=${1:-60}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && targets=$*
build
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for t in $targets; do
    mkdir -p "$out/corpus/$t" "$out/findings/$t"
    echo "== $t: ${seconds}s${FUZZ_RUNS:+ or $FUZZ_RUNS runs}" >&2
    nice -n 10 "$out/bin/$t" -max_total_time="$seconds" ${FUZZ_RUNS:+-runs=$FUZZ_RUNS} -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$out/findings/$t/" "$out/corpus/$t" "$here/corpus/$t" || status=1
done
exit $status
