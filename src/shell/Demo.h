#pragma once

#include <QDate>
#include <QMap>
#include <functional>

class TDmod;
class Settings;
struct CliContext;
class Session;

// The demo installation grows with each subsystem. Each subsystem registers, from its own file, what it
// adds to `pdks-cli init --demo` and what the headless demo shows; both run in ascending order.
//   static const DemoFill fill(20, [](const DemoContext &demo) { ... });
struct DemoContext
{
    const TDmod &dmod;
    const Settings &settings;
    QDate today;
};
using DemoFiller = std::function<void(const DemoContext &)>; // throws DbError

// Orders in use: 10 company and lists, 20 payroll fields, 30 groups and periods, 40 holidays and extra
// kinds, 50 shifts, rounding and penalties, 60 terminal types, 70 personnel, 80 plans, 85 leave, 90 terminal
// file, 95 extras, 96 payments.
QMap<int, DemoFiller> &demoFillers();
struct DemoFill
{
    DemoFill(int order, const DemoFiller &filler) { demoFillers().insert(order, filler); }
};

// Reference data every new installation receives (demo or not), registered the same way; runs before the
// demo fillers, inside the installation's transaction.
//   static const SeedFill seed(10, [](const TDmod &dmod) { ... });
using SeedFiller = std::function<void(const TDmod &)>; // throws DbError
QMap<int, SeedFiller> &seedFillers();
struct SeedFill
{
    SeedFill(int order, const SeedFiller &filler) { seedFillers().insert(order, filler); }
};

// Steps of `pdks-cli demo` (the headless demo of scripts/run), after login. A step returns an exit code.
using DemoStep = std::function<int(CliContext &, Session &)>;
QMap<int, DemoStep> &demoSteps();
struct DemoStepRegistration
{
    DemoStepRegistration(int order, const DemoStep &step) { demoSteps().insert(order, step); }
};
