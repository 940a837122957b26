#pragma once

#include "shell/DefinitionRules.h"

// The company records (FIRMA); the one marked "*" is the default company that the main window shows.
class CompanyRules : public DefinitionRules
{
public:
    enum Field { NameField };

    using DefinitionRules::DefinitionRules;

    // The default company's name, empty when there is none; throws DbError.
    static QString defaultCompanyName(const TDmod &dmod);
    // The default company's code, invalid when there is none; throws DbError.
    static QVariant defaultCompanyKey(const TDmod &dmod);

    // A row of FIRMA as the fields show it.
    struct Entry
    {
        QString name;           // AD
        QString address;        // ADRES
        QString phone1;         // TEL1
        QString phone2;         // TEL2
        QString fax;            // FAX
        QString province;       // IL
        QString district;       // ILCE
        QString ssk;            // SSK
        bool isDefault = false; // AKTIF "*"
    };
    static Entry entryOf(const QSqlRecord &record);
    // The column the grid shows.
    static const QString NameColumn;

    Entry entry;

protected:
    QString listSql() const override;
    bool validate(const QSqlRecord *current) override;
    QVariant insert() override;
    void update(const QSqlRecord &current) override;
    void removeRow(const QSqlRecord &current) override;
    QString removeQuestion(const QSqlRecord &current) const override;
    void removeAllRows() override;
    QString removeAllQuestion() const override;

private:
    QVariant defaultMark();
};
