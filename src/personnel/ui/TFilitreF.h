#pragma once

#include "personnel/PersonnelFilter.h"

#include <QDialog>

class OrgFilterBar;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class Session;

// "Personel Filitreleme": builds the personnel filter from names, an employment choice and a card range.
class TFilitreF : public QDialog
{
    Q_OBJECT

public:
    TFilitreF(Session &session, const PersonnelFilter &filter, QWidget *parent = nullptr);

    // Shows the filter; "T&amam" replaces it and returns true, "İp&tal" keeps it.
    static bool edit(Session &session, QWidget *parent, PersonnelFilter &filter);

    // The filter the fields describe.
    PersonnelFilter filter() const;

private:
    QWidget *buildEmploymentBox();
    void addCardRows();
    QHBoxLayout *buildButtons();
    void showFilter(const PersonnelFilter &filter);
    void clearFields();

    Session &m_session;
    // In the order of the window: group, department, job, company, service, status.
    OrgFilterBar *m_orgFilter = nullptr;
    QRadioButton *m_employment[3] = {}; // "Aktif Çalışanlar", "İşten Ayrılanlar", "Tümü"
    QLineEdit *m_cardFrom = nullptr;
    QLineEdit *m_cardTo = nullptr;
};
