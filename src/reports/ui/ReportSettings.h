#pragma once

#include <QList>
#include <functional>

class OrgFilterBar;
class QDateEdit;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class Session;

// The parts the report settings windows share: the date pair, the six list lookups, card fields with the
// personnel selection, and the command row. Widgets carry object names so tests find them.
namespace ReportWindow {

// A card-number field with the personnel selection button beside it, put with its caption into the grid at
// (row, column) and (row, column + 1). The field and its button are named `name` and `name`"Pick".
QLineEdit *cardField(Session &session, QWidget *parent, QGridLayout *grid, int row, int column,
                     const QString &caption, const char *name);

// "Başlangıç Tarihi" and "Bitiş Tarihi" (named startDate and endDate), this month by default.
struct DateRange
{
    QDateEdit *start = nullptr;
    QDateEdit *end = nullptr;
    QGridLayout *layout = nullptr;
};
DateRange dateRange(QWidget *parent);

// The six working-system lookups, two to a row, in the report windows' order and captions ("Grubu",
// "Bölümü", "Görevi", "Servisi", "Durum", "Firma").
OrgFilterBar *listFilter(Session &session, QWidget *parent);

// "Önizleme" and "Yazdır" (previewButton, printButton) call run(true) and run(false); `extra` buttons follow
// them; "Kapat" (closeButton) on the right closes the dialog.
QHBoxLayout *commandRow(QDialog *dialog, const std::function<void(bool preview)> &run,
                        const QList<QPushButton *> &extra = {});

} // namespace ReportWindow
