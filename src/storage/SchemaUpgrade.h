#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TDmod;

// The database carries its schema version in VTSURUM. schema.sql makes version 1; each later version is
// one upgrade step, applied in order and committed on its own, so an installation of any earlier program
// is brought up to date without losing a row.
namespace SchemaUpgrade {

int currentVersion();
// The version of the connected database (1 when it has no version table yet). Throws DbError.
int version(const TDmod &dmod);

struct Result
{
    int from = 0;
    int to = 0;
    QStringList log; // one line per step applied
    QString error;   // empty on success
};

// Applies the missing steps. beforeFirstStep runs once when there is at least one step to apply (the
// backup); returning false stops with its error and changes nothing.
Result upgrade(const TDmod &dmod, const std::function<bool(QString *error)> &beforeFirstStep = {});

} // namespace SchemaUpgrade
