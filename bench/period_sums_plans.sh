#!/bin/bash
# The period run's sum of the daily rows under two plans, on a month alone and on five years of history:
#   bench/period_sums_plans.sh PATH/TO/pdks-cli
# Builds a demo installation, adds 1,000 people's daily rows (one month, then five years in a copy), counts
# the index statistics and prints isql's elapsed time and page fetches for each plan, twice.
set -eu
CLI=$(readlink -f "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export PDKS_USER=ADMIN PDKS_PASSWORD=admin
"$CLI" --home "$WORK/demo" init --demo --admin-password admin > /dev/null
DB="$WORK/demo/Data/Database.gdb"

fill() { # daily rows of cards 01000-01999 from $1 to 2026-11-30
    cat <<SQL
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE p INTEGER; DECLARE d TIMESTAMP; DECLARE e TIMESTAMP;
BEGIN
  p = 1000;
  e = CAST('2026-11-30' AS TIMESTAMP);
  WHILE (p < 2000) DO BEGIN
    d = CAST('$1' AS TIMESTAMP);
    WHILE (d <= e) DO BEGIN
      INSERT INTO PUANTAJ (PKNO, TARIH, SSKD, BOLUM) VALUES (LPAD(:p, 5, '0'), :d, 1, 1);
      d = d + 1;
    END
    p = p + 1;
  END
END^
SET TERM ; ^
COMMIT;
SQL
}

probe() {
    local sum="SELECT PKNO, SUM(SSKD), SUM(BOLUM) FROM PUANTAJ WHERE TARIH >= '2026-11-01' AND TARIH <= '2026-11-30' GROUP BY PKNO"
    {
        echo "SET STATISTICS INDEX IX_PUANTAJ_PKNO_TARIH; SET STATISTICS INDEX IX_PUANTAJ_TARIH; COMMIT;"
        echo "SET STATS ON; OUTPUT /dev/null;"
        for round in 1 2; do
            echo "$sum PLAN SORT (PUANTAJ INDEX (IX_PUANTAJ_TARIH));"
            echo "$sum PLAN (PUANTAJ ORDER IX_PUANTAJ_PKNO_TARIH INDEX (IX_PUANTAJ_TARIH));"
        done
        echo "OUTPUT;"
    } | isql-fb -user SYSDBA -q "$1" 2>&1 | grep -E "Elapsed|Fetches" | paste - - |
        awk -v what="$2" '{ plan = (NR % 2) ? "sort by card  " : "by-card index"; print what, plan, $0 }'
}

cp "$DB" "$WORK/month.gdb"
fill 2026-11-01 | isql-fb -user SYSDBA -q "$WORK/month.gdb"
probe "$WORK/month.gdb" "one month:  "
cp "$DB" "$WORK/years.gdb"
fill 2021-11-01 | isql-fb -user SYSDBA -q "$WORK/years.gdb"
probe "$WORK/years.gdb" "five years: "
