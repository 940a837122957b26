#pragma once

#include "attendance/ComputationRun.h"
#include "payroll/WagePricing.h"

#include <QString>

class TDmod;

using PeriodRunInputs = RunInputs;
using PeriodProgress = RunProgress;
using PeriodRunResult = RunResult;

// The period run: replaces the UCRETLER row of each chosen person for the period, priced (WagePricing) from
// the sums of the person's daily rows; the run frame keeps it all in one transaction.
class PeriodComputation : public ComputationRun
{
public:
    explicit PeriodComputation(const TDmod &dmod);

    static QString activityText(const PeriodRunInputs &inputs);

protected:
    PersonStatement personStatement() const override;
    std::unique_ptr<PersonSteps> start(const RunInputs &inputs) override;
};
