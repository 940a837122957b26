#pragma once

#include "reports/ExtrasReport.h"
#include "reports/ReportSources.h"

#include <QDialog>

class ChoiceBox;
class OrgFilterBar;
class QDateEdit;
class QLineEdit;
class Session;

// "Ek Kesinti ve Kazanç Raporu Ayarları": chooses the extra earnings and deductions to print or to hand to
// a spreadsheet as an XML file.
class TAvansRAF : public QDialog
{
    Q_OBJECT

public:
    explicit TAvansRAF(Session &session, QWidget *parent = nullptr);

    ExtrasReport::Filter filter() const;
    Report::Request request() const;
    // "Aktar" once the file is chosen: writes the XML spreadsheet and offers to open it.
    bool exportTo(const QString &path);

private:
    void exportXml();

    Session &m_session;
    QDateEdit *m_start = nullptr;
    QDateEdit *m_end = nullptr;
    OrgFilterBar *m_lists = nullptr;
    ChoiceBox *m_type = nullptr;
    QLineEdit *m_cardFrom = nullptr;
    QLineEdit *m_cardTo = nullptr;
};
