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
    // The fields; the group and the two payroll fields are chosen by name, the two times are shown with '0'
    // blanks ("99:99").
    struct Entry
    {
        QString name;
        QString groupName;
        QDate start;
        QDate end;
        QString shortfallTime;
        QString shortfallFieldName;
        int shortfallDays = 0;
        QString surplusTime;
        QString surplusFieldName;
        int surplusDays = 0;
    };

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
    QVariantList columnValues() const;

    // What validate() accepted, as stored.
    QString m_name;
    int m_group = 0;
    int m_shortfallField = 0;
    int m_surplusField = 0;
    int m_shortfallMinutes = 0;
    int m_surplusMinutes = 0;
};
