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

    QString name;
    QString address;
    QString phone1;
    QString phone2;
    QString fax;
    QString province;
    QString district;
    QString ssk;
    bool isDefault = false;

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
