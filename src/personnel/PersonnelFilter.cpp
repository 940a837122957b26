#include "PersonnelFilter.h"

bool PersonnelFilter::isEmpty() const
{
    return *this == PersonnelFilter();
}

SqlCondition PersonnelFilter::condition(const QString &qualifier) const
{
    SqlCondition condition;
    const auto code = [&](const char *column, int value) {
        if (value != 0)
            condition.add(qualifier + QLatin1String(column) + QStringLiteral(" = ?"), {value});
    };
    code("GRUP", group);
    code("BOLUM", department);
    code("DURUM", status);
    code("SERVIS", service);
    code("GOREV", job);
    code("SIRKET", company);
    if (employment == Employment::Active)
        condition.add(qualifier + QStringLiteral("ICTARIH IS NULL"));
    else if (employment == Employment::Left)
        condition.add(qualifier + QStringLiteral("ICTARIH IS NOT NULL"));
    if (cardFrom != 0)
        condition.add(qualifier + QStringLiteral("PS >= ?"), {cardFrom});
    if (cardTo != 0)
        condition.add(qualifier + QStringLiteral("PS <= ?"), {cardTo});
    return condition;
}
