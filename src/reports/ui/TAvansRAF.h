#pragma once

#include "reports/ExtrasReport.h"
#include "reports/ReportSources.h"

#include <QDialog>

class ChoiceBox;
class OrgFilterBar;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class Session;

namespace ReportWindow {
// A card-number field with the personnel selection button beside it, put with its caption into the grid at
// (row, column) and (row, column + 1). The field and its button are named `name` and `name`"Pick".
QLineEdit *cardField(Session &session, QWidget *parent, QGridLayout *grid, int row, int column,
                     const QString &caption, const char *name);
} // namespace ReportWindow

// "Ek Kesinti ve Kazanç Raporu Ayarları": chooses the extra earnings and deductions to print or to hand to
// a spreadsheet as an XML file.
class TAvansRAF : public QDialog
{
    Q_OBJECT

public:
    explicit TAvansRAF(Session &session, QWidget *parent = nullptr);

    QDateEdit *startDate = nullptr;
    QDateEdit *endDate = nullptr;
    OrgFilterBar *lists = nullptr;
    ChoiceBox *typeBox = nullptr;
    QLineEdit *cardFrom = nullptr;
    QLineEdit *cardTo = nullptr;
    QPushButton *previewButton = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *exportButton = nullptr;
    QPushButton *closeButton = nullptr;

    ExtrasReport::Filter filter() const;
    Report::Request request() const;
    // "Aktar" once the file is chosen: writes the XML spreadsheet and offers to open it.
    bool exportTo(const QString &path);

private:
    void exportXml();

    Session &m_session;
};
