#!/bin/sh
# orvanta-cli device and devsim end to end: files, exit codes, the socket.
set -u
cli=$1
dir=$(mktemp -d)
trap 'kill $server 2>/dev/null; rm -rf "$dir"' EXIT
server=
fail() { echo "FAIL: $*"; exit 1; }
expect() { want=$1; shift; "$@" >"$dir/out" 2>&1; got=$?; [ "$got" = "$want" ] || { cat "$dir/out"; fail "$* -> $got, expected $want"; }; }

expect 0 "$cli" device backup "$dir/b" --simulate
for n in POP PRO STE P01 P02 P03 P04 P05 P06 P07; do
    [ "$(stat -c %s "$dir/b/$n.orv02")" = 252000 ] || fail "backup file $n"
done
expect 0 "$cli" device read --simulate --preset 4 -o "$dir/p4.orv02"
cmp -s "$dir/p4.orv02" "$dir/b/P02.orv02" || fail "read and backup of preset 4 differ"
expect 0 "$cli" device write "$dir/p4.orv02" --simulate --preset 6
head -c 1000 "$dir/p4.orv02" >"$dir/short.orv02"
expect 2 "$cli" device write "$dir/short.orv02" --simulate --preset 6
expect 2 "$cli" device read --simulate --preset 10 -o "$dir/x"
expect 3 "$cli" device info --hid-socket "$dir/none.sock" --timeout 1

"$cli" devsim --socket "$dir/d.sock" --reduced --duration 20 >"$dir/devsim.log" 2>&1 &
server=$!
for i in 1 2 3 4 5 6 7 8 9 10; do [ -S "$dir/d.sock" ] && break; sleep 0.1; done
expect 0 "$cli" device info --hid-socket "$dir/d.sock"
grep -q "reduced" "$dir/out" || fail "the socket device is the reduced model"
expect 0 "$cli" device write "$dir/p4.orv02" --hid-socket "$dir/d.sock" --preset 8
echo ok
