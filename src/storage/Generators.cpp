#include "Generators.h"

#include "TDmod.h"

int reserveKeys(const TDmod &dmod, const QString &generator, int count)
{
    // The generator name is ours, never input; the step is an integer.
    const QVariant last =
        dmod.scalar(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(count));
    return int(last.toLongLong()) - count + 1;
}
