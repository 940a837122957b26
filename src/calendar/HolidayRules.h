#pragma once

#include "shell/DefinitionRules.h"
#include "shell/NamedCode.h"

#include <QString>

// Rules of the "Tatil Tanımlamaları" window (TATIL): the kinds of holiday and leave days, the time each
// credits and the payroll field that receives it.
class HolidayRules : public DefinitionRules
{
public:
    // The fields: the earned time as shown with '0' blanks ("99:99"), the payroll field by name, the
    // calculation kind 1 to 4 (0 when no option is chosen).
    struct Entry
    {
        QString name;
        QString earnedTime;
        QString payrollFieldName;
        int fullDays = 0;
        int kind = 0;
    };

    enum Field { Name, EarnedTime, PayrollField };
    // The offer to define payroll fields, made when the chosen one does not exist.
    enum class Offer { None, Declined, Accepted };

    HolidayRules(const TDmod &dmod, Dialogs &dialogs);

    Entry entry;

    // What the payroll-field list offers, by code; throws DbError.
    QList<NamedCode> payrollFields() const;

    // The answer to the offer during the last command; the window opens the payroll fields on Accepted
    // (after the command's transaction has ended).
    Offer payrollFieldOffer() const { return m_offer; }

protected:
    QString listSql() const override;
    bool validate(const QSqlRecord *current) override;
    QVariant insert() override;
    void update(const QSqlRecord &current) override;
    // By name, so every row with that name goes.
    void removeRow(const QSqlRecord &current) override;
    void removeAllRows() override;
    QString removeQuestion(const QSqlRecord &current) const override;
    QString removeAllQuestion() const override;

private:
    QVariantList columnValues() const;

    Offer m_offer = Offer::None;
    // What validate() accepted, as stored.
    QString m_name;
    int m_earnedMinutes = 0;
    int m_payrollField = 0;
};
