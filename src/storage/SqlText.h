#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class QSqlRecord;
class TDmod;

// A WHERE fragment with the values of its marks in order. Only column names from code are written into the
// text; every value is bound.
struct SqlCondition
{
    QString text; // without the keyword; empty when nothing restricts
    QVariantList values;

    bool isEmpty() const { return text.isEmpty(); }
    // Appends a part, joined with " AND ".
    void add(const QString &part, const QVariantList &partValues = {});
    void add(const SqlCondition &other) { add(other.text, other.values); }
    // " WHERE <text>", or nothing when empty.
    QString where() const;
};

// A whole statement built in code, with the values of its marks in order.
struct SqlStatement
{
    QString sql;
    QVariantList values;
};

// Every row a statement returns, in its order.
QList<QSqlRecord> records(const TDmod &dmod, const SqlStatement &statement);
