#pragma once

#include "personnel/PersonnelFilter.h"

#include <QDialog>

class OrgFilterBar;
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
    void clearFields();

    // In the order of the window: group, department, job, company, service, status.
    OrgFilterBar *orgFilter = nullptr;
    QRadioButton *employment[3] = {}; // "Aktif Çalışanlar", "İşten Ayrılanlar", "Tümü"
    QLineEdit *cardFrom = nullptr;
    QLineEdit *cardTo = nullptr;

private:
    Session &m_session;
};
