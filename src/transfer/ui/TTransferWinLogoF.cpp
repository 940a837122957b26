/*
 * Dialog that writes a period's payroll quantities through LogoTransfer. The constructor first
 * gets the quantity list from the session's dmod and loads the saved settings with it. Only then
 * do the builders run, because they read m_settings for the grid rows, the file name and the hour
 * format. The grid shows each quantity's day and hour marks as "X" cells and its code as an
 * editable cell; shownQuantities reads them back. transfer() runs on a snapshot from input(), and
 * saveSettings() writes the file name, hour choice and grid back through
 * LogoTransfer::saveSettings.
 */
#include "TTransferWinLogoF.h"

#include "personnel/OrgLists.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/Desktop.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/TPerSecF.h"
#include "widgets/WindowKit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// These are the grid column indices, in the same order as the header labels set in buildGrid.
enum Column { NameColumn, DayColumn, HourColumn, CodeColumn };

QLineEdit *cardEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    // The validator accepts from zero to five digits, so an empty edit is allowed and "12a" is
    // rejected.
    edit->setMaxLength(5);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edit));
    return edit;
}

QTableWidgetItem *cell(const QString &text, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    // Only the code column is built editable; the day and hour marks change only through
    // toggleMark on a click.
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TTransferWinLogoF::TTransferWinLogoF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Kestrin Bordro Transfer Modülü (Logo Windows)"));

    QList<LogoQuantity> quantities;
    // If the lambda does not finish, quantities stays empty and the settings load with no quantity
    // rows.
    WindowKit::guarded(m_session, [&] { quantities = LogoTransfer(m_session.dmod()).quantities(); });
    // This must come before the build calls below, since they all read m_settings.
    m_settings =
        LogoTransfer::loadSettings(LogoTransfer::settingsPath(m_session.settings().home()), quantities);

    QTableWidget *grid = buildGrid();
    auto *right = new QVBoxLayout;
    right->addLayout(buildFileRow());
    right->addWidget(buildFilters());
    right->addWidget(buildTimeBox());
    right->addStretch();
    m_progress = new QProgressBar(this);
    m_progress->hide();
    QHBoxLayout *buttons = buildButtons();

    auto *body = new QHBoxLayout;
    // Stretch factor 1 on both sides splits the width evenly between the grid and the right
    // column.
    body->addWidget(grid, 1);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    resize(900, 520);
}

// The quantities with their day and hour marks and Logo codes.
QTableWidget *TTransferWinLogoF::buildGrid()
{
    // There is one row per quantity, in settings order; shownQuantities relies on row i matching
    // quantities[i].
    m_grid = new QTableWidget(int(m_settings.quantities.size()), 4, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Bordro Alanları"), QStringLiteral("Gn"),
                                       QStringLiteral("St"), QStringLiteral("Kod")});
    m_grid->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    // These triggers only reach the code cells, because the name and mark cells are built without
    // the editable flag.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::EditKeyPressed);
    for (int row = 0; row < m_settings.quantities.size(); ++row) {
        const LogoQuantity &quantity = m_settings.quantities.at(row);
        m_grid->setItem(row, NameColumn, cell(quantity.name, false));
        // shownQuantities treats exactly "X" as marked and any other text as unmarked.
        m_grid->setItem(row, DayColumn, cell(quantity.day ? QStringLiteral("X") : QString(), false));
        m_grid->setItem(row, HourColumn, cell(quantity.hour ? QStringLiteral("X") : QString(), false));
        m_grid->setItem(row, CodeColumn, cell(quantity.code, true));
    }
    // A single click on a mark cell flips it; clicks on other columns are ignored in toggleMark.
    connect(m_grid, &QTableWidget::cellClicked, this, &TTransferWinLogoF::toggleMark);
    return m_grid;
}

QHBoxLayout *TTransferWinLogoF::buildFileRow()
{
    m_fileEdit = new QLineEdit(m_settings.fileName, this);
    m_fileEdit->setObjectName(QStringLiteral("fileEdit"));
    // The file name is read-only, so chooseFile is the only way to change it.
    m_fileEdit->setReadOnly(true);
    m_fileButton = new QPushButton(QStringLiteral("..."), this);
    m_fileButton->setObjectName(QStringLiteral("fileButton"));
    m_fileButton->setFixedWidth(28);
    connect(m_fileButton, &QPushButton::clicked, this, &TTransferWinLogoF::chooseFile);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Aktarılacak Dosya"), this));
    fileRow->addWidget(m_fileEdit, 1);
    fileRow->addWidget(m_fileButton);
    return fileRow;
}

// " Filitreleme ": the card range, the dates and the organisation lists.
QGroupBox *TTransferWinLogoF::buildFilters()
{
    auto *filterBox = new QGroupBox(QStringLiteral(" Filitreleme "), this);
    auto *filters = new QGridLayout(filterBox);
    const QDate today = QDate::currentDate();
    // The dates default to the first and last day of the current month; in a 30-day month the last
    // date is day 30.
    m_firstDate = Fields::dateEdit(filterBox, QDate(today.year(), today.month(), 1));
    m_firstDate->setObjectName(QStringLiteral("firstDate"));
    m_lastDate = Fields::dateEdit(filterBox, QDate(today.year(), today.month(), today.daysInMonth()));
    m_lastDate->setObjectName(QStringLiteral("lastDate"));
    m_cardFrom = cardEdit(filterBox);
    m_cardFrom->setObjectName(QStringLiteral("cardFrom"));
    m_cardTo = cardEdit(filterBox);
    m_cardTo->setObjectName(QStringLiteral("cardTo"));
    auto *pickFrom = new QPushButton(QStringLiteral("..."), filterBox);
    auto *pickTo = new QPushButton(QStringLiteral("..."), filterBox);
    for (QPushButton *button : {pickFrom, pickTo})
        button->setFixedWidth(28);
    // Each "..." button hands its own card edit to TPerSecF::pickInto.
    connect(pickFrom, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, m_cardFrom); });
    connect(pickTo, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, m_cardTo); });
    filters->addWidget(new QLabel(QStringLiteral("Kart No Başlangıç"), filterBox), 0, 0);
    filters->addWidget(m_cardFrom, 0, 1);
    filters->addWidget(pickFrom, 0, 2);
    filters->addWidget(new QLabel(QStringLiteral("Kart No Bitiş"), filterBox), 1, 0);
    filters->addWidget(m_cardTo, 1, 1);
    filters->addWidget(pickTo, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), filterBox), 2, 0);
    filters->addWidget(m_firstDate, 2, 1, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), filterBox), 3, 0);
    filters->addWidget(m_lastDate, 3, 1, 1, 2);
    // Each entry binds a ChoiceBox member by reference, so assigning lookup.box in the loop sets
    // m_group through m_company.
    const struct
    {
        ChoiceBox *&box;
        const char *label;
        OrgList list;
    } lookups[] = {
        {m_group, "Grubu", OrgList::Group},       {m_department, "Bölümü", OrgList::Department},
        {m_service, "Servisi", OrgList::Service}, {m_job, "Görevi", OrgList::Job},
        {m_status, "Durumu", OrgList::Status},    {m_company, "Firma", OrgList::Company},
    };
    int index = 0;
    // The six lists go in columns 3 and 4, in rows 0 to 5, beside the card and date rows in
    // columns 0 to 2.
    for (const auto &lookup : lookups) {
        lookup.box = new ChoiceBox(filterBox);
        WindowKit::guarded(m_session,
                           [&] { lookup.box->setEntries(OrgLists::entries(m_session.dmod(), lookup.list)); });
        // The labels are UTF-8 byte strings with Turkish letters, so they need fromUtf8.
        filters->addWidget(new QLabel(QString::fromUtf8(lookup.label), filterBox), index, 3);
        filters->addWidget(lookup.box, index, 4);
        ++index;
    }
    return filterBox;
}

// " Saat Ayarları ": classic or decimal hours.
QGroupBox *TTransferWinLogoF::buildTimeBox()
{
    auto *timeBox = new QGroupBox(QStringLiteral(" Saat Ayarları "), this);
    auto *timeLayout = new QGridLayout(timeBox);
    m_classicTime = new QRadioButton(QStringLiteral("Klasik Saat Formatı (07:30)"), timeBox);
    m_classicTime->setObjectName(QStringLiteral("classicTime"));
    m_decimalTime = new QRadioButton(QStringLiteral("Ondalık Saat Formatı (07,50)"), timeBox);
    m_decimalTime->setObjectName(QStringLiteral("decimalTime"));
    m_timeFormat = new QLineEdit(m_settings.timeFormat, timeBox);
    m_timeFormat->setObjectName(QStringLiteral("timeFormat"));
    (m_settings.classicTime ? m_classicTime : m_decimalTime)->setChecked(true);
    // The decimal format edit is usable only while decimal hours are chosen; the connect below
    // keeps it that way.
    m_timeFormat->setEnabled(!m_settings.classicTime);
    // The two radio buttons share a parent and are auto-exclusive. Checking classic unchecks
    // decimal, whose toggled(false) disables the format edit.
    connect(m_decimalTime, &QRadioButton::toggled, m_timeFormat, &QLineEdit::setEnabled);
    timeLayout->addWidget(m_classicTime, 0, 0, 1, 2);
    timeLayout->addWidget(m_decimalTime, 1, 0, 1, 2);
    timeLayout->addWidget(new QLabel(QStringLiteral("Ondalık Sayı Formatı"), timeBox), 2, 0);
    timeLayout->addWidget(m_timeFormat, 2, 1);
    return timeBox;
}

QHBoxLayout *TTransferWinLogoF::buildButtons()
{
    m_transferButton = new QPushButton(QStringLiteral("Aktar"), this);
    m_transferButton->setObjectName(QStringLiteral("transferButton"));
    m_saveButton = new QPushButton(QStringLiteral("Ayarları Kaydet"), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    for (QPushButton *button : {m_transferButton, m_saveButton, m_closeButton})
        button->setAutoDefault(false);
    connect(m_transferButton, &QPushButton::clicked, this, &TTransferWinLogoF::transfer);
    connect(m_saveButton, &QPushButton::clicked, this, &TTransferWinLogoF::saveSettings);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_transferButton);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_closeButton);
    return buttons;
}

void TTransferWinLogoF::toggleMark(int row, int column)
{
    if (column != DayColumn && column != HourColumn)
        return;
    QTableWidgetItem *item = m_grid->item(row, column);
    // The mark flips between "X" and empty.
    item->setText(item->text().isEmpty() ? QStringLiteral("X") : QString());
}

QList<LogoQuantity> TTransferWinLogoF::shownQuantities() const
{
    // It starts from the saved list, so fields the grid does not show are kept, and only the marks
    // and codes are overwritten.
    QList<LogoQuantity> quantities = m_settings.quantities;
    for (int row = 0; row < quantities.size(); ++row) {
        quantities[row].day = m_grid->item(row, DayColumn)->text() == QLatin1String("X");
        quantities[row].hour = m_grid->item(row, HourColumn)->text() == QLatin1String("X");
        quantities[row].code = m_grid->item(row, CodeColumn)->text();
    }
    return quantities;
}

LogoTransferInput TTransferWinLogoF::input() const
{
    LogoTransferInput input;
    // An empty edit gives an empty file name; otherwise the saved text goes through resolvePath.
    input.fileName =
        m_fileEdit->text().isEmpty() ? QString() : m_session.settings().resolvePath(m_fileEdit->text());
    input.firstDate = m_firstDate->date();
    input.lastDate = m_lastDate->date();
    // Unlike the command line, the card texts are not trimmed; the validator already allows digits
    // only.
    input.cardFrom = m_cardFrom->text();
    input.cardTo = m_cardTo->text();
    input.lists.group = m_group->code();
    input.lists.department = m_department->code();
    input.lists.service = m_service->code();
    input.lists.job = m_job->code();
    input.lists.status = m_status->code();
    input.lists.company = m_company->code();
    input.classicTime = m_classicTime->isChecked();
    input.timeFormat = m_timeFormat->text();
    input.locale = QLocale();
    input.quantities = shownQuantities();
    // The layout has no control in this window, so the saved one is always used.
    input.layout = m_settings.layout;
    return input;
}

void TTransferWinLogoF::chooseFile()
{
    const QString chosen =
        Desktop::saveFileName(this, m_session.settings().home(), QStringLiteral("Bordro"),
                              QStringLiteral("Puantaj Dosyası (*.ltx);;Tüm Dosyalar (*.*)"));
    if (!chosen.isEmpty())
        m_fileEdit->setText(LogoTransfer::transferFileName(chosen));
}

void TTransferWinLogoF::transfer()
{
    // The input is taken once, so the warning check and the run see the same values.
    const LogoTransferInput transferInput = input();
    // Without a marked quantity that has a Logo code the payroll program cannot place the lines: ask first.
    if (const QString warning = LogoTransfer::missingCodeWarning(transferInput.quantities);
        !warning.isEmpty() &&
        !m_session.dialogs().question(LogoTransfer::WarningTitle,
                                      warning + QStringLiteral("\nYine de aktarmak istiyor musunuz ?")))
        return;
    // The bar is reset and shown only for the run. PacedBar receives it together with
    // ExcludeUserInputEvents.
    m_progress->setValue(0);
    m_progress->show();
    WindowKit::PacedBar bar(m_progress, QEventLoop::ExcludeUserInputEvents);
    WindowKit::guarded(m_session, [&] {
        const LogoTransferResult result =
            LogoTransfer(m_session.dmod()).run(transferInput, [&bar](int done, int total) {
                bar.report(done, total);
            });
        // A failed result shows an error dialog; a successful run shows no message.
        if (!result.ok)
            m_session.dialogs().error(QStringLiteral("Dosya Hatası"), result.error);
    });
    m_progress->hide();
}

void TTransferWinLogoF::saveSettings()
{
    // The raw edit text is stored, not the resolved path, so a relative name stays relative.
    // m_settings.layout is written back unchanged.
    m_settings.fileName = m_fileEdit->text();
    m_settings.classicTime = m_classicTime->isChecked();
    m_settings.timeFormat = m_timeFormat->text();
    m_settings.quantities = shownQuantities();
    const QString path = LogoTransfer::settingsPath(m_session.settings().home());
    // When the save fails, the error dialog shows the settings path.
    if (!LogoTransfer::saveSettings(path, m_settings))
        m_session.dialogs().error(QStringLiteral("Dosya Hatası"), path);
}

namespace {

// The dialog lives on the stack and runs modally, so it is destroyed once exec returns.
const WindowRegistration registration(Commands::LogoTransfer, [](Session &session, QWidget *parent) {
    TTransferWinLogoF window(session, parent);
    window.exec();
});

} // namespace
