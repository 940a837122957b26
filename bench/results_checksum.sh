#!/bin/bash
# Fingerprint of a demo month's computed rows, to compare two builds:
#   bench/results_checksum.sh PATH/TO/pdks-cli PATH/TO/results_bench
# Builds a demo installation, runs the demo (import of the terminal file, daily run, period run) and prints
# the row count and SHA-256 of PUANTAJ, UCRETLER and GIRCIK; then runs the demo again (the file is consumed,
# the daily and period runs write their rows again over the first ones) and prints them again: a run over
# its own earlier rows must leave the same rows. The demo's data follow today's date: compare two builds on
# the same day.
set -eu
CLI=$(readlink -f "$1")
SUMS=$(readlink -f "$2")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export PDKS_USER=ADMIN PDKS_PASSWORD=admin
"$CLI" --home "$WORK/demo" init --demo --admin-password admin > /dev/null
"$CLI" --home "$WORK/demo" demo > "$WORK/demo.out" 2>&1 || { cat "$WORK/demo.out"; exit 1; }
echo "first run:"
"$SUMS" "$WORK/demo"
"$CLI" --home "$WORK/demo" demo > "$WORK/again.out" 2>&1 || { cat "$WORK/again.out"; exit 1; }
echo "run again:"
"$SUMS" "$WORK/demo"
