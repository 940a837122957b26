#pragma once

#include "calendar/Company.h"
#include "personnel/OrgLists.h"
#include "shell/ui/DefinitionWindow.h"

class Session;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;

// A page of one of the four name lists.
class NameListPage : public DefinitionPage
{
    Q_OBJECT
public:
    NameListPage(Session &session, const NameList &list, QWidget *parent = nullptr);

protected:
    DefinitionRules &rules() override { return m_rules; }
    QList<GridColumn> gridColumns() const override;
    void loadRecord(const QSqlRecord &record) override;
    void clearFields() override;
    void storeFields() override;
    QWidget *firstField() const override;

private:
    NameListRules m_rules;
    QLineEdit *m_name;
};

// The company page: the name is a drop-down of the companies (a plain field in new-entry mode); the page
// opens on the default company.
class CompanyPage : public DefinitionPage
{
    Q_OBJECT
public:
    CompanyPage(Session &session, QWidget *parent = nullptr);

protected:
    DefinitionRules &rules() override { return m_rules; }
    QList<GridColumn> gridColumns() const override;
    void loadRecord(const QSqlRecord &record) override;
    void clearFields() override;
    void storeFields() override;
    QWidget *firstField() const override;
    void beginNewEntry() override;
    void reloadLists() override;
    QVariant initialKey() override;

private:
    void showList(bool list);

    Session &m_session;
    CompanyRules m_rules;
    QStackedWidget *m_nameStack;
    QComboBox *m_nameList;
    QLineEdit *m_newName;
    QLineEdit *m_address;
    QLineEdit *m_phone1;
    QLineEdit *m_phone2;
    QLineEdit *m_fax;
    QLineEdit *m_province;
    QLineEdit *m_district;
    QLineEdit *m_ssk;
    QCheckBox *m_default;
};

// "Çalışma Sistemleri": the lists that classify personnel, the companies and the payroll fields.
class Ttanimlamalarf : public DefinitionWindow
{
    Q_OBJECT
public:
    enum Page { Departments, Services, Statuses, Jobs, Companies, PayrollFields };

    // Opens on the page of the menu command; the other pages stay reachable by their tabs.
    Ttanimlamalarf(Session &session, Page page, QWidget *parent = nullptr);
    // A page another subsystem provides is null when that subsystem is not part of the program.
    DefinitionPage *page(Page page) const { return m_pages.at(page); }

private:
    QList<DefinitionPage *> m_pages;
};
