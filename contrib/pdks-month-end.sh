#!/bin/bash
# Hourly import of the terminal file; on the first run of a month also the month end of the last month:
# daily attendance, wages, the salary slips as PDF and the Logo transfer file. Each step stops the script
# when it fails, so a month end that broke is tried again at the next run.
#
# Environment (see pdks.env): PDKS_HOME, PDKS_USER, PDKS_PASSWORD; optional PDKS_CLI, PDKS_TERMINAL_TYPE,
# PDKS_OUT (folder of the month-end files), PDKS_SLIP_REPORT (report name of the salary slips).
set -euo pipefail

: "${PDKS_HOME:?PDKS_HOME must name the installation folder}"
cli=${PDKS_CLI:-pdks-cli}
type=${PDKS_TERMINAL_TYPE:-Standart}
out=${PDKS_OUT:-$PDKS_HOME/Transfer}
slips=${PDKS_SLIP_REPORT:-pusula}

"$cli" import --type "$type"

this_month=$(date +%Y-%m-01)
first=$(date -d "$this_month -1 month" +%Y-%m-%d)
last=$(date -d "$this_month -1 day" +%Y-%m-%d)
month=${first:0:7}
done_mark="$PDKS_HOME/Temp/month-end-$month.done"
if [ -e "$done_mark" ]; then
    exit 0
fi

mkdir -p "$out"
"$cli" daily --from "$first" --to "$last"
"$cli" period --from "$first" --to "$last"
"$cli" transfer logo --from "$first" --to "$last" --out "$out/logo-$month.ltx"
"$cli" report "$slips" --from "$first" --to "$last" --out "$out/pusula-$month.pdf"
touch "$done_mark"
