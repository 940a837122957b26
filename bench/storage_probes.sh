#!/bin/bash
# Fault probes of the import and backup paths, run by hand against a pdks-cli build:
#   bench/storage_probes.sh PATH/TO/pdks-cli
# Prints one line per probe with the counts that show whether data was lost or doubled.
set -u
CLI=$(readlink -f "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export PDKS_USER=ADMIN PDKS_PASSWORD=admin

fresh() { # a demo installation in $WORK/$1
    "$CLI" --home "$WORK/$1" init --demo --admin-password admin > /dev/null || exit 1
}
count() { # rows of a table
    "$CLI" --home "$WORK/$1" status | grep -F "$2" | sed 's/.*: //'
}

# 1. Two imports of the demo terminal file at once.
fresh one
cp "$WORK/one/Terminal/Standart.txt" "$WORK/lines.txt"
"$CLI" --home "$WORK/one" import --type Standart > /dev/null
single=$(count one "Giriş-çıkış kaydı")
fresh two
"$CLI" --home "$WORK/two" import --type Standart > "$WORK/a.out" 2>&1 &
"$CLI" --home "$WORK/two" import --type Standart > "$WORK/b.out" 2>&1 &
wait
double=$(count two "Giriş-çıkış kaydı")
refused=$(grep -l 'sürüyor' "$WORK/a.out" "$WORK/b.out" | wc -l)
echo "two imports: one import $single rows, two at once $double rows, refused runs $refused"

# 2. Killed between the commit and the trimming of the terminal file, then run again.
fresh kill
gdb -q -batch -ex 'set breakpoint pending on' -ex 'break QFileDevice::resize' -ex 'run' -ex 'kill' \
    --args "$CLI" --home "$WORK/kill" import --type Standart > /dev/null 2>&1
left=$(wc -l < "$WORK/kill/Terminal/Standart.txt")
"$CLI" --home "$WORK/kill" import --type Standart > "$WORK/rerun.out" 2>&1
echo "kill before trim: $left lines left in the file, rows $(count kill "Giriş-çıkış kaydı") (one import: $single)," \
     "rerun: $(grep -m1 'Aktarilan' "$WORK/rerun.out"), $(grep -m1 'Tekrar Eden' "$WORK/rerun.out")," \
     "yearly error file $(cat "$WORK/kill"/Temp/ER[0-9]*.Err 2>/dev/null | wc -c) bytes"

# 3. One line with byte 0x81.
fresh bad
file="$WORK/bad/Terminal/Standart.txt"
sed -i '1s/^\(.\{26\}\)./\1\x81/' "$file"  # inside the terminal code of the first line
"$CLI" --home "$WORK/bad" import --type Standart > "$WORK/bad.out" 2>&1
echo "bad byte: exit $?, rows $(count bad "Giriş-çıkış kaydı") (one import: $single)," \
     "$(grep -c 'Geçersiz Karakter' "$WORK/bad.out") invalid lines listed"

# 4. A backup killed halfway after an earlier backup of the same day.
fresh backup
"$CLI" --home "$WORK/backup" backup > /dev/null 2>&1
before=$(ls -l "$WORK/backup"/Temp/_*.gbk 2>/dev/null | awk '{s+=$5} END {print s+0}')
sleep 1
gdb -q -batch -ex 'set breakpoint pending on' -ex 'break isc_service_query' -ex 'run' -ex 'kill' \
    --args "$CLI" --home "$WORK/backup" backup > /dev/null 2>&1
after=$(ls -l "$WORK/backup"/Temp/_*.gbk 2>/dev/null | awk '{s+=$5} END {print s+0}')
echo "interrupted backup: earlier backup bytes $before, after the killed one $(ls "$WORK/backup"/Temp/ | grep -c 'gbk$') file(s) of $after bytes;" \
     "backup without login: $(env -u PDKS_USER -u PDKS_PASSWORD "$CLI" --home "$WORK/backup" backup > /dev/null 2>&1; echo exit $?)"
