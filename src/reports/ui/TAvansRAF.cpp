/*
 * Runs the settings dialog for the extra earnings and deductions report. The shared date range,
 * lookups and card fields, plus a type list, feed either a preview/print request or an XML
 * spreadsheet export. filter() reads the widgets, and request() copies that filter into a
 * Report::Request for TRPreviewF. exportTo() passes the filter to the row query. A registration
 * object opens the dialog modally for its menu command.
 */
#include "TAvansRAF.h"

#include "ReportSettings.h"

#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/Desktop.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAvansRAF::TAvansRAF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Ek Kesinti ve Kazanç Raporu Ayarları"));
    const ReportWindow::DateRange dates = ReportWindow::dateRange(this);
    m_start = dates.start;
    m_end = dates.end;

    m_lists = ReportWindow::listFilter(session, this);
    // The type list is parented to the filter bar so it can sit in the bar's own grid.
    m_type = new ChoiceBox(m_lists);
    m_type->setObjectName(QStringLiteral("typeList"));
    WindowKit::guarded(session, [&] { m_type->setEntries(ExtrasReport::types(session.dmod())); });
    auto *typeLabel = new QLabel(QStringLiteral("Türü"), m_lists);
    typeLabel->setBuddy(m_type);
    // The type goes on the first free row after the lookups, and the two card fields go on the row
    // below, in columns 0–1 and 2–3.
    const int row = m_lists->nextRow();
    m_lists->grid()->addWidget(typeLabel, row, 0);
    m_lists->grid()->addWidget(m_type, row, 1);
    using ReportWindow::cardField;
    m_cardFrom = cardField(session, m_lists, m_lists->grid(), row + 1, 0, QStringLiteral("Kart No Başlangıç"),
                           "cardFrom");
    m_cardTo = cardField(session, m_lists, m_lists->grid(), row + 1, 2, QStringLiteral("Kart No Bitiş"), "cardTo");
    // Five digits; an empty field reads 00000.
    m_cardFrom->setInputMask(QStringLiteral("99999"));
    m_cardTo->setInputMask(QStringLiteral("99999"));

    auto *exportButton = new QPushButton(QStringLiteral("Aktar"), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setToolTip(QStringLiteral("Bilgileri Excel Ortamına Aktar"));
    connect(exportButton, &QPushButton::clicked, this, &TAvansRAF::exportXml);
    // Captures this, so the request is read from the widgets at click time, not when the dialog is
    // built.
    const auto run = [this](bool preview) {
        TRPreviewF::run(m_session, ExtrasReport::SourceName, request(), preview, this);
    };

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dates.layout);
    layout->addWidget(m_lists);
    layout->addStretch();
    layout->addLayout(ReportWindow::commandRow(this, run, {exportButton}));
}

ExtrasReport::Filter TAvansRAF::filter() const
{
    ExtrasReport::Filter f;
    f.start = m_start->date();
    f.end = m_end->date();
    m_lists->fill(f.people);
    // An empty card field reads as 00000: no bound on that side.
    f.people.cardFrom = m_cardFrom->text().trimmed().toInt();
    f.people.cardTo = m_cardTo->text().trimmed().toInt();
    f.type = m_type->code();
    return f;
}

Report::Request TAvansRAF::request() const
{
    const ExtrasReport::Filter f = filter();
    Report::Request r;
    r.filter.start = f.start;
    r.filter.end = f.end;
    r.filter.setLists(f.people);
    r.filter.cardFrom = f.people.cardFrom;
    r.filter.cardTo = f.people.cardTo;
    // A type code of 0 adds no option; otherwise the option carries the type's name, not its code.
    if (f.type != 0)
        r.options.insert(QStringLiteral("type"), m_type->name());
    return r;
}

void TAvansRAF::exportXml()
{
    // The filter is kept in its "caption|pattern" form; the dialog shows the caption part. No extension is
    // added to the chosen name.
    const QString path = Desktop::saveFileName(this, m_session.settings().home(), ExtrasReport::XmlFileName,
                                               Spreadsheet::XmlFilter.section(QLatin1Char('|'), 0, 0));
    if (!path.isEmpty())
        exportTo(path);
}

bool TAvansRAF::exportTo(const QString &path)
{
    QList<QSqlRecord> rows;
    // If the row query fails inside guarded, nothing is written and the export returns false.
    if (!WindowKit::guarded(m_session, [&] { rows = ExtrasReport::rows(m_session.dmod(), filter()); }))
        return false;
    QString error;
    if (Spreadsheet::writeExtrasReportXml(path, ExtrasReport::xmlRecords(rows), QDateTime::currentDateTime(),
                                          &error) != Spreadsheet::WriteResult::Written) {
        m_session.dialogs().error(QStringLiteral("Dosya Hatası"), path + QStringLiteral("\n") + error);
        return false;
    }
    // Opening the file is offered only after a successful write.
    if (m_session.dialogs().question(Spreadsheet::InfoTitle, Spreadsheet::OpenQuestion))
        Desktop::openFile(path);
    return true;
}

namespace {

// Built during static initialisation, this registers the command; each run creates the dialog on
// the stack and shows it modally.
const WindowRegistration registration(Commands::ExtrasReport, [](Session &session, QWidget *parent) {
    TAvansRAF window(session, parent);
    window.exec();
});

} // namespace
