#!/usr/bin/env bash
# Checks what `cmake --install` and `cpack -G DEB` make of a finished build.
#   check_package.sh CHECK SOURCE_DIR BUILD_DIR APP_ID VERSION, where CHECK is
#     entries   the desktop entry and the metainfo validate; the metainfo's screenshots exist
#     staged    an install into a DESTDIR holds every file, and the programs run from it
#     deb       the Debian package's contents and control fields
set -euo pipefail

what=$1 source=$2 build=$3 id=$4 version=$5
work=$(mktemp -d /tmp/orvanta-package-check.XXXXXX)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every file an install under /usr holds, and nothing else.
expected_files() {
    {
        printf '%s\n' usr/bin/orvanta usr/bin/orvanta-cli \
            "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
            usr/lib/udev/rules.d/60-orvanta.rules \
            usr/share/man/man1/orvanta.1.gz usr/share/man/man1/orvanta-cli.1.gz \
            usr/share/doc/orvanta/copyright usr/share/doc/orvanta/changelog.gz
        for size in 16 24 32 48 64 128 256; do
            echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
    } | sort
}

validate_desktop_entry() {
    local out
    out=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate $1: $out"
    # Warnings and hints leave the exit status at 0; a well-kept entry has none.
    [ -z "$out" ] || fail "desktop-file-validate $1: $out"
}

validate_metainfo() {
    local out
    out=$(appstreamcli validate --no-net --explain "$1" 2>&1) || fail "appstreamcli validate $1: $out"
    # Errors and warnings fail above; notes ("I:") are kept out as well. Pedantic remarks may stay.
    ! grep -q '^[EWI]:' <<<"$out" || fail "appstreamcli validate $1: $out"
}

# "expected" when the program prints exactly this line.
expect_output() {
    local expected=$1 got
    shift
    got=$("$@" 2>"$work/stderr") || fail "$* exited with $?: $(cat "$work/stderr")"
    [ "$got" = "$expected" ] || fail "$* printed \"$got\", expected \"$expected\""
}

png_size() {
    file -b "$1" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'
}

check_entries() {
    validate_desktop_entry "$build/packaging/$id.desktop"
    local metainfo=$build/packaging/$id.metainfo.xml
    validate_metainfo "$metainfo"
    # Software centres fetch the screenshots from docs/images as published.
    local shots
    shots=$(sed -n 's#.*<image>.*/\([^/<]*\)</image>.*#\1#p' "$metainfo")
    [ -n "$shots" ] || fail "the metainfo shows no screenshot"
    for shot in $shots; do
        [ -n "$(png_size "$source/docs/images/$shot")" ] || fail "the metainfo shows docs/images/$shot, which is no picture"
    done
}

# Starts the staged editor as the desktop entry does, from the root folder, as a user who may not
# write beside the program, and has it draw its window with the simulated device.
check_editor_from_menu_entry() {
    local stage=$1 run=$work/run
    local exec_line
    exec_line=$(sed -n 's/^Exec=//p' "$stage/usr/share/applications/$id.desktop")
    [ -n "$exec_line" ] || fail "the desktop entry has no Exec line"
    mkdir -p "$run/home" "$run/data" "$run/runtime"
    chmod 700 "$run/runtime"
    chmod 755 "$work"
    chmod a-w "$stage/usr/bin"
    local as_user=()
    if [ "$(id -u)" -eq 0 ]; then
        # root may write anywhere: the editor runs as nobody, like any user of an installed program.
        chown -R nobody "$run"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    # shellcheck disable=SC2086 # the Exec line is split into words as the desktop splits it
    (cd / && env -i PATH="$stage/usr/bin:/usr/bin:/bin" HOME="$run/home" XDG_DATA_HOME="$run/data" \
        XDG_RUNTIME_DIR="$run/runtime" QT_QPA_PLATFORM=offscreen \
        "${as_user[@]}" $exec_line --simulate --screenshot "$run/window.png") >"$work/editor.log" 2>&1 ||
        fail "the editor did not start from the menu entry's command line: $(cat "$work/editor.log")"
    local size
    size=$(png_size "$run/window.png")
    [[ $size =~ ^([0-9]+)x([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -ge 640 ] && [ "${BASH_REMATCH[2]}" -ge 480 ] ||
        fail "the editor's window picture is \"$size\", not a window"
    # Presets go to the per-user data folder, never beside the installed program.
    [ -d "$run/data/orvanta/mode" ] || fail "no preset folder in the per-user data folder"
    [ ! -e "$stage/usr/bin/mode" ] || fail "the editor made a preset folder beside the installed program"
    chmod u+w "$stage/usr/bin"
}

# The package's documents: a copyright file in the machine-readable format with the project's licence,
# and a changelog whose latest entry is this version, of the day the metainfo names for it.
check_package_documents() {
    local doc=$1/usr/share/doc/orvanta
    head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not in the machine-readable format: $(head -n1 "$doc/copyright")"
    grep -qx 'License: Expat' "$doc/copyright" && grep -q "^Copyright: .*$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")" "$doc/copyright" ||
        fail "the copyright file does not name the licence and holders of LICENSE"
    # Every line of LICENSE's text is in the licence paragraph.
    local line
    while IFS= read -r line; do
        [ -z "$line" ] || [[ $line == Copyright* ]] || [[ $line == "MIT License" ]] ||
            grep -qxF " $line" "$doc/copyright" || fail "the copyright file lacks LICENSE's line \"$line\""
    done <"$source/LICENSE"
    gzip -t "$doc/changelog.gz" || fail "changelog.gz is no gzip file"
    gzip -dc "$doc/changelog.gz" >"$work/changelog"
    local logged date released
    logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version) || fail "the changelog does not parse"
    [ "$logged" = "$version" ] || fail "the changelog's latest entry is version $logged, not $version"
    date=$(dpkg-parsechangelog -l "$work/changelog" -S Date)
    released=$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' "$1/usr/share/metainfo/$id.metainfo.xml")
    [ "$(date -u -d "$date" +%F)" = "$released" ] || fail "the changelog dates $version $date, the metainfo $released"
}

check_staged() {
    local stage=$work/stage
    DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
    (cd "$stage" && find . -type f -o -type l | sed 's#^\./##' | sort) >"$work/installed"
    expected_files >"$work/expected"
    diff -u "$work/expected" "$work/installed" >&2 || fail "the staged install holds other files than expected"

    validate_desktop_entry "$stage/usr/share/applications/$id.desktop"
    # The tree as a whole: the metainfo and the desktop entry it launches belong together.
    local out
    out=$(appstreamcli validate-tree --no-net "$stage" 2>&1) || fail "appstreamcli validate-tree: $out"
    for size in 16 24 32 48 64 128 256; do
        local icon=$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
        [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(file -b "$icon")"
    done
    for page in orvanta orvanta-cli; do
        gzip -dc "$stage/usr/share/man/man1/$page.1.gz" >"$work/$page.1"
        grep -qi "^\.TH \"\?$page\"\? \"\?1\"\? " "$work/$page.1" || fail "$page.1.gz is no man page of section 1"
    done
    # The options come from the program's own --help.
    grep -q 'simulate' "$work/orvanta.1" || fail "orvanta.1 does not list --simulate"
    grep -q 'preset' "$work/orvanta-cli.1" || fail "orvanta-cli.1 does not list the preset command"
    check_package_documents "$stage"

    expect_output "orvanta $version" "$stage/usr/bin/orvanta" --version
    expect_output "orvanta-cli $version" "$stage/usr/bin/orvanta-cli" --version
    local help
    help=$("$stage/usr/bin/orvanta-cli" --help) || fail "orvanta-cli --help exited with $?"
    grep -q '^Usage: .*orvanta-cli' <<<"$help" && grep -q '^ *preset ' <<<"$help" ||
        fail "orvanta-cli --help printed: $help"
    check_editor_from_menu_entry "$stage"
}

check_deb() {
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
        fail "cpack: $(cat "$work/cpack.log")"
    local deb=$work/out/orvanta_${version}_amd64.deb
    [ -f "$deb" ] || fail "cpack made $(ls "$work/out"), not $(basename "$deb")"

    local field
    for field in Package:orvanta "Version:$version" Architecture:amd64 Section:sound; do
        [ "$(dpkg-deb -f "$deb" "${field%%:*}")" = "${field#*:}" ] ||
            fail "${field%%:*} is \"$(dpkg-deb -f "$deb" "${field%%:*}")\", expected \"${field#*:}\""
    done
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"
    # The libraries come from dpkg-shlibdeps; the font is what the window's texts need.
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libhidapi-hidraw0 fonts-noto-cjk; do
        [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] || fail "Depends lacks $package: $depends"
    done

    dpkg-deb -c "$deb" >"$work/contents"
    awk '$1 ~ /^-/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | sort >"$work/packaged"
    expected_files >"$work/expected"
    diff -u "$work/expected" "$work/packaged" >&2 || fail "the package holds other files than expected"
    ! awk '$2 != "root/root"' "$work/contents" | grep -q . || fail "files not owned by root: $(awk '$2 != "root/root"' "$work/contents")"
    grep -q '^-rwxr-xr-x .* \./usr/bin/orvanta$' "$work/contents" || fail "usr/bin/orvanta is not executable"

    # The stripped programs still run.
    dpkg-deb -x "$deb" "$work/unpacked"
    expect_output "orvanta $version" "$work/unpacked/usr/bin/orvanta" --version
    expect_output "orvanta-cli $version" "$work/unpacked/usr/bin/orvanta-cli" --version
}

case "$what" in
    entries) check_entries ;;
    staged) check_staged ;;
    deb) check_deb ;;
    *) fail "unknown check $what" ;;
esac
echo "ok: $what"
