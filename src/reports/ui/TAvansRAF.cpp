#include "TAvansRAF.h"

#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/Desktop.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/TPerSecF.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ReportWindow {

QLineEdit *cardField(Session &session, QWidget *parent, QGridLayout *grid, int row, int column,
                     const QString &caption, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(5);
    auto *pick = new QPushButton(QStringLiteral("..."), parent);
    pick->setObjectName(QLatin1String(name) + QStringLiteral("Pick"));
    pick->setToolTip(QStringLiteral("Personel Seçimi"));
    pick->setFixedWidth(28);
    QObject::connect(pick, &QPushButton::clicked, parent,
                     [&session, edit] { TPerSecF::pickInto(session, edit); });
    auto *box = new QHBoxLayout;
    box->setSpacing(2);
    box->addWidget(edit);
    box->addWidget(pick);
    auto *label = new QLabel(caption, parent);
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    grid->addLayout(box, row, column + 1);
    return edit;
}

} // namespace ReportWindow

TAvansRAF::TAvansRAF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Ek Kesinti ve Kazanç Raporu Ayarları"));
    const QDate today = QDate::currentDate();
    startDate = Fields::dateEdit(this, QDate(today.year(), today.month(), 1));
    startDate->setObjectName(QStringLiteral("startDate"));
    endDate = Fields::dateEdit(this, QDate(today.year(), today.month(), today.daysInMonth()));
    endDate->setObjectName(QStringLiteral("endDate"));
    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), this), 0, 0);
    dates->addWidget(startDate, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this), 0, 2);
    dates->addWidget(endDate, 0, 3);

    lists = new OrgFilterBar(session, QString(), this, 2);
    const std::pair<OrgList, const char *> captions[] = {
        {OrgList::Group, "Grubu"},     {OrgList::Department, "Bölümü"}, {OrgList::Job, "Görevi"},
        {OrgList::Service, "Servisi"}, {OrgList::Status, "Durum"},      {OrgList::Company, "Firma"}};
    for (const auto &[list, caption] : captions)
        lists->setCaption(list, QString::fromUtf8(caption));
    typeBox = new ChoiceBox(lists);
    typeBox->setObjectName(QStringLiteral("typeList"));
    WindowKit::guarded(session, [&] { typeBox->setEntries(ExtrasReport::types(session.dmod())); });
    auto *typeLabel = new QLabel(QStringLiteral("Türü"), lists);
    typeLabel->setBuddy(typeBox);
    const int row = lists->nextRow();
    lists->grid()->addWidget(typeLabel, row, 0);
    lists->grid()->addWidget(typeBox, row, 1);
    using ReportWindow::cardField;
    cardFrom =
        cardField(session, lists, lists->grid(), row + 1, 0, QStringLiteral("Kart No Başlangıç"), "cardFrom");
    cardTo = cardField(session, lists, lists->grid(), row + 1, 2, QStringLiteral("Kart No Bitiş"), "cardTo");
    // Five digits; an empty field reads 00000.
    cardFrom->setInputMask(QStringLiteral("99999"));
    cardTo->setInputMask(QStringLiteral("99999"));

    previewButton = new QPushButton(QStringLiteral("Önizleme"), this);
    previewButton->setObjectName(QStringLiteral("previewButton"));
    printButton = new QPushButton(QStringLiteral("Yazdır"), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    exportButton = new QPushButton(QStringLiteral("Aktar"), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setToolTip(QStringLiteral("Bilgileri Excel Ortamına Aktar"));
    closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(previewButton);
    buttons->addWidget(printButton);
    buttons->addWidget(exportButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(lists);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(previewButton, &QPushButton::clicked, this,
            [this] { TRPreviewF::run(m_session, ExtrasReport::SourceName, request(), true, this); });
    connect(printButton, &QPushButton::clicked, this,
            [this] { TRPreviewF::run(m_session, ExtrasReport::SourceName, request(), false, this); });
    connect(exportButton, &QPushButton::clicked, this, &TAvansRAF::exportXml);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

ExtrasReport::Filter TAvansRAF::filter() const
{
    ExtrasReport::Filter f;
    f.start = startDate->date();
    f.end = endDate->date();
    lists->fill(f.people);
    // An empty card field reads as 00000: no bound on that side.
    f.people.cardFrom = cardFrom->text().trimmed().toInt();
    f.people.cardTo = cardTo->text().trimmed().toInt();
    f.type = typeBox->code();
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
    if (f.type != 0)
        r.options.insert(QStringLiteral("type"), typeBox->name());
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
    if (!WindowKit::guarded(m_session, [&] { rows = ExtrasReport::rows(m_session.dmod(), filter()); }))
        return false;
    QString error;
    if (Spreadsheet::writeExtrasReportXml(path, ExtrasReport::xmlRecords(rows), QDateTime::currentDateTime(),
                                          &error) != Spreadsheet::WriteResult::Written) {
        m_session.dialogs().error(QStringLiteral("Dosya Hatası"), path + QStringLiteral("\n") + error);
        return false;
    }
    if (m_session.dialogs().question(Spreadsheet::InfoTitle, Spreadsheet::OpenQuestion))
        Desktop::openFile(path);
    return true;
}

namespace {

const WindowRegistration registration(Commands::ExtrasReport, [](Session &session, QWidget *parent) {
    TAvansRAF window(session, parent);
    window.exec();
});

} // namespace
