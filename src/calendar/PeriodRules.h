#pragma once

#include "shell/DefinitionRules.h"
#include "shell/NamedCode.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// Rules of the "Dönem Tanımlamaları" window (DONEM): named date ranges of a work group, with adjustments
// for a shortfall or surplus of working time that are stored and shown only.
class PeriodRules : public DefinitionRules
{
public:
    // A row of DONEM as the fields show it; the group and the two payroll fields by code (0 when none is
    // chosen), the two times with '0' blanks ("99:99").
    struct Entry
    {
        QString name;           // AD
        int group = 0;          // GRUP
        QDate start;            // BASTAR
        QDate end;              // BITTAR
        QString shortfallTime;  // ACESAAT
        int shortfallField = 0; // EBALAN
        int shortfallDays = 0;  // SSKACE
        QString surplusTime;    // ACFSAAT
        int surplusField = 0;   // CBALAN
        int surplusDays = 0;    // SSKACF
    };
    static Entry entryOf(const QSqlRecord &record);
    // The column the grid shows.
    static const QString NameColumn;

    enum Field { Name, Group, ShortfallField, SurplusField, ShortfallTime, SurplusTime };

    PeriodRules(const TDmod &dmod, Dialogs &dialogs);

    Entry entry;
    // "Arasındaki Dönemler": only the periods lying wholly inside the two dates; nothing lists all.
    std::optional<std::pair<QDate, QDate>> between;

    // What the group and payroll-field lists offer, by code; throw DbError.
    QList<NamedCode> groups() const;
    QList<NamedCode> payrollFields() const;

protected:
    QString listSql() const override;
    QVariantList listValues() const override;
    bool validate(const QSqlRecord *current) override;
    QVariant insert() override;
    void update(const QSqlRecord &current) override;
    void removeRow(const QSqlRecord &current) override;
    void removeAllRows() override;
    QString removeQuestion(const QSqlRecord &current) const override;
    QString removeAllQuestion() const override;

private:
    ColumnValues columnValues() const;

    // What validate() accepted, as stored.
    QString m_name;
    int m_shortfallMinutes = 0;
    int m_surplusMinutes = 0;
};
