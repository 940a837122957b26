#pragma once

#include "attendance/DailyComputation.h"
#include "shell/Cli.h"

// The six person filters of a command, as named by --group, --department, ... (see cliFilterOptions).
DailyFilterNames cliFilterNames(const CliContext &context);

// The names into a selection that keeps them under the same member names.
template <typename Selection> void assignFilterNames(const DailyFilterNames &names, Selection *selection)
{
    selection->group = names.group;
    selection->department = names.department;
    selection->service = names.service;
    selection->status = names.status;
    selection->job = names.job;
    selection->company = names.company;
}

// Their list codes; false after printing which name no list carries. Throws DbError.
bool cliPersonnelFilter(CliContext &context, const TDmod &dmod, PersonnelFilter *filter);
