#pragma once

#include "attendance/ComputationRun.h"
#include "shell/Cli.h"

#include <functional>

// The `daily` and `period` commands: the same options, login and right, activity line, run log, stop on a
// signal (after the current person) and exit codes; each command says only what differs.
struct ComputationCommand
{
    RunKind run = RunKind::Daily;
    // Printed when --from or --to is missing; empty when the dates may come from completeInputs.
    QString missingDates;
    // Completes the inputs once logged in (a named period gives its dates); false after printing why.
    // Throws DbError.
    std::function<bool(CliContext &, const TDmod &, RunInputs &)> completeInputs;
};

int runComputationCommand(CliContext &context, const ComputationCommand &command);

// The options of both commands besides their own: dates, card range and the six filters.
QList<QCommandLineOption> computationOptions();
