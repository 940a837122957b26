#pragma once

#include "shell/DefinitionRules.h"
#include "shell/NamedCode.h"

#include <QString>

// Rules of the "Tatil Tanımlamaları" window (TATIL): the kinds of holiday and leave days, the time each
// credits and the payroll field that receives it.
class HolidayRules : public DefinitionRules
{
public:
    // A row of TATIL as the fields show it.
    struct Entry
    {
        QString name;         // AD
        QString earnedTime;   // HSURE, shown with '0' blanks ("99:99")
        int payrollField = 0; // HSBALAN, the BORDRO code; 0 when none is chosen
        int fullDays = 0;     // SSKSURE
        int kind = 0;         // HTUR, the calculation kind 1 to 4; 0 when no option is chosen
    };
    static Entry entryOf(const QSqlRecord &record);
    // The column the grid shows.
    static const QString NameColumn;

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
    ColumnValues columnValues() const;

    Offer m_offer = Offer::None;
    // What validate() accepted, as stored.
    QString m_name;
    int m_earnedMinutes = 0;
};
