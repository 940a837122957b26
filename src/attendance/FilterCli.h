#pragma once

#include "attendance/DailyComputation.h"
#include "shell/Cli.h"

// The six person filters of a command, as named by --group, --department, ... (see cliFilterOptions).
DailyFilterNames cliFilterNames(const CliContext &context);

// Their list codes; false after printing which name no list carries. Throws DbError.
bool cliPersonnelFilter(CliContext &context, const TDmod &dmod, PersonnelFilter *filter);
