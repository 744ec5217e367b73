#!/usr/bin/env bash
# The include check fails on a tree with includes against the folder order,
# names each of them, and lets the allowed ones pass.
set -u
check="$1"
tree="$(dirname "$0")/upward-tree"
out="$("$check" "$tree")"
rc=$?
echo "$out"
fail() { echo "FAILED: $1"; exit 1; }
[ $rc -eq 1 ] || fail "exit code $rc, expected 1"
expected=(
  "files/Reader.cpp:3: files/ may not include core/Manager.h"
  "model/Records.cpp:2: model/ may not include images/ui/Window.h"
  "images/ui/Window.h:3: images/ may not include core/ui/Main.h"
  "images/Layout.cpp:1: the pure part of images/ may not include images/ui/Window.h"
  "setup/app/setup.cpp:3: setup/ may not include core/ui/Main.h"
)
for e in "${expected[@]}"; do
  grep -qF "$e" <<<"$out" || fail "missing: $e"
done
[ "$(wc -l <<<"$out")" -eq ${#expected[@]} ] || fail "allowed includes were reported"
echo "ok"
