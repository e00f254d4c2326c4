#!/usr/bin/env bash
# Sets up, builds, tests and starts the Orvanta editor on Debian 12.
#   ./build.sh deps        install the Debian packages that are missing
#   ./build.sh build       configure and build into build/ (executables in build/bin/)
#   ./build.sh test        deps, build, then every test (and the core tests under ASan/UBSan, and a
#                          short run of each fuzz target over its seeds)
#   ./build.sh run [ARGS]  deps, build, then start build/bin/orvanta ARGS
#   ./build.sh package     deps, build, the install and package checks, then orvanta_<version>_amd64.deb here
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev
    libhidapi-dev libcli11-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    fonts-noto-cjk
    # The man pages are made from the programs' --help.
    help2man
    # The install and package checks: desktop entry, AppStream metainfo, the .deb and its
    # dependencies (dpkg-shlibdeps; cpack finds the programs with file).
    desktop-file-utils appstream dpkg-dev file
    # The journey on the accessibility bus: an X server, the D-Bus and AT-SPI buses, pyatspi.
    xvfb at-spi2-core dbus-x11 python3-pyatspi
)

log() { printf '[build.sh] %s\n' "$*" >&2; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"
    elif command -v sudo >/dev/null 2>&1; then sudo "$@"
    else log "need root (or sudo) to run: $*"; exit 1
    fi
}

deps() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        log "all packages present"
        return
    fi
    log "installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build
}

runtime_env() {
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "${XDG_RUNTIME_DIR}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d /tmp/orvanta-runtime.XXXXXX)
        chmod 700 "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR
    fi
}

test_all() {
    deps
    build
    runtime_env
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    # The plain C++ core once more, under AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DORVANTA_SANITIZE=ON -DORVANTA_CORE_ONLY=ON >/dev/null
    cmake --build build-sanitize
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
    # Each fuzz target (clang, libFuzzer) over its committed seeds and a few hundred mutations.
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 tools/fuzz/fuzz.sh --smoke
}

run() {
    deps
    build
    if [ ! -x build/bin/orvanta ]; then
        log "the editor window is not part of this build yet; build/bin/orvanta-cli is available"
        exit 1
    fi
    exec build/bin/orvanta "$@"
}

package() {
    deps
    build
    runtime_env
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -R '^(Packaging[.]|UdevRule[.])'
    rm -rf build/package
    cpack -G DEB --config build/CPackConfig.cmake -B build/package >/dev/null
    local debs=(build/package/orvanta_*.deb)
    cp "${debs[0]}" .
    log "made ${debs[0]##*/}; install it with: sudo apt install ./${debs[0]##*/}"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
    deps) deps ;;
    build) build ;;
    test) test_all ;;
    run) run "$@" ;;
    package) package ;;
    *) echo "usage: $0 {deps|build|test|run [ARGS]|package}" >&2; exit 2 ;;
esac
