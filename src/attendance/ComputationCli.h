#pragma once

#include "attendance/ComputationRun.h"
#include "shell/Cli.h"

// The `daily` and `period` commands: the same options, login and right, activity line, run log, stop on a
// signal (after the current person) and exit codes. The period run also takes a period by name, which
// gives its days and, unless a group is chosen, its group.
int runComputationCommand(CliContext &context, RunKind run);

// The options of both commands besides their own: dates, card range and the six filters.
QList<QCommandLineOption> computationOptions();
