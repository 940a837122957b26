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

#include <QCoreApplication>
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

enum Column { NameColumn, DayColumn, HourColumn, CodeColumn };

QLineEdit *cardEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(5);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edit));
    return edit;
}

QTableWidgetItem *cell(const QString &text, bool editable)
{
    auto *item = new QTableWidgetItem(text);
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
    WindowKit::guarded(m_session, [&] { quantities = LogoTransfer(m_session.dmod()).quantities(); });
    m_settings =
        LogoTransfer::loadSettings(LogoTransfer::settingsPath(m_session.settings().home()), quantities);

    grid = new QTableWidget(int(m_settings.quantities.size()), 4, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Bordro Alanları"), QStringLiteral("Gn"),
                                     QStringLiteral("St"), QStringLiteral("Kod")});
    grid->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::EditKeyPressed);
    for (int row = 0; row < m_settings.quantities.size(); ++row) {
        const LogoQuantity &quantity = m_settings.quantities.at(row);
        grid->setItem(row, NameColumn, cell(quantity.name, false));
        grid->setItem(row, DayColumn, cell(quantity.day ? QStringLiteral("X") : QString(), false));
        grid->setItem(row, HourColumn, cell(quantity.hour ? QStringLiteral("X") : QString(), false));
        grid->setItem(row, CodeColumn, cell(quantity.code, true));
    }
    connect(grid, &QTableWidget::cellClicked, this, &TTransferWinLogoF::toggleMark);

    fileEdit = new QLineEdit(m_settings.fileName, this);
    fileEdit->setReadOnly(true);
    fileButton = new QPushButton(QStringLiteral("..."), this);
    fileButton->setFixedWidth(28);
    connect(fileButton, &QPushButton::clicked, this, &TTransferWinLogoF::chooseFile);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Aktarılacak Dosya"), this));
    fileRow->addWidget(fileEdit, 1);
    fileRow->addWidget(fileButton);

    auto *filterBox = new QGroupBox(QStringLiteral(" Filitreleme "), this);
    auto *filters = new QGridLayout(filterBox);
    const QDate today = QDate::currentDate();
    firstDate = Fields::dateEdit(filterBox, QDate(today.year(), today.month(), 1));
    lastDate = Fields::dateEdit(filterBox, QDate(today.year(), today.month(), today.daysInMonth()));
    cardFrom = cardEdit(filterBox);
    cardTo = cardEdit(filterBox);
    auto *pickFrom = new QPushButton(QStringLiteral("..."), filterBox);
    auto *pickTo = new QPushButton(QStringLiteral("..."), filterBox);
    for (QPushButton *button : {pickFrom, pickTo})
        button->setFixedWidth(28);
    connect(pickFrom, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, cardFrom); });
    connect(pickTo, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, cardTo); });
    filters->addWidget(new QLabel(QStringLiteral("Kart No Başlangıç"), filterBox), 0, 0);
    filters->addWidget(cardFrom, 0, 1);
    filters->addWidget(pickFrom, 0, 2);
    filters->addWidget(new QLabel(QStringLiteral("Kart No Bitiş"), filterBox), 1, 0);
    filters->addWidget(cardTo, 1, 1);
    filters->addWidget(pickTo, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), filterBox), 2, 0);
    filters->addWidget(firstDate, 2, 1, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), filterBox), 3, 0);
    filters->addWidget(lastDate, 3, 1, 1, 2);
    const struct
    {
        ChoiceBox *&box;
        const char *label;
        OrgList list;
    } lookups[] = {
        {group, "Grubu", OrgList::Group},       {department, "Bölümü", OrgList::Department},
        {service, "Servisi", OrgList::Service}, {job, "Görevi", OrgList::Job},
        {status, "Durumu", OrgList::Status},    {company, "Firma", OrgList::Company},
    };
    int index = 0;
    for (const auto &lookup : lookups) {
        lookup.box = new ChoiceBox(filterBox);
        WindowKit::guarded(m_session, [&] {
            QList<std::pair<int, QString>> entries;
            for (const NamedCode &entry : OrgLists::entries(m_session.dmod(), lookup.list))
                entries.append({entry.code, entry.name});
            lookup.box->setEntries(entries);
        });
        filters->addWidget(new QLabel(QString::fromUtf8(lookup.label), filterBox), index, 3);
        filters->addWidget(lookup.box, index, 4);
        ++index;
    }

    auto *timeBox = new QGroupBox(QStringLiteral(" Saat Ayarları "), this);
    auto *timeLayout = new QGridLayout(timeBox);
    classicTime = new QRadioButton(QStringLiteral("Klasik Saat Formatı (07:30)"), timeBox);
    decimalTime = new QRadioButton(QStringLiteral("Ondalık Saat Formatı (07,50)"), timeBox);
    timeFormat = new QLineEdit(m_settings.timeFormat, timeBox);
    (m_settings.classicTime ? classicTime : decimalTime)->setChecked(true);
    timeFormat->setEnabled(!m_settings.classicTime);
    connect(decimalTime, &QRadioButton::toggled, timeFormat, &QLineEdit::setEnabled);
    timeLayout->addWidget(classicTime, 0, 0, 1, 2);
    timeLayout->addWidget(decimalTime, 1, 0, 1, 2);
    timeLayout->addWidget(new QLabel(QStringLiteral("Ondalık Sayı Formatı"), timeBox), 2, 0);
    timeLayout->addWidget(timeFormat, 2, 1);

    progress = new QProgressBar(this);
    progress->hide();
    transferButton = new QPushButton(QStringLiteral("Aktar"), this);
    saveButton = new QPushButton(QStringLiteral("Ayarları Kaydet"), this);
    closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    for (QPushButton *button : {transferButton, saveButton, closeButton})
        button->setAutoDefault(false);
    connect(transferButton, &QPushButton::clicked, this, &TTransferWinLogoF::transfer);
    connect(saveButton, &QPushButton::clicked, this, &TTransferWinLogoF::saveSettings);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(transferButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);

    auto *right = new QVBoxLayout;
    right->addLayout(fileRow);
    right->addWidget(filterBox);
    right->addWidget(timeBox);
    right->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(grid, 1);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(progress);
    layout->addLayout(buttons);
    resize(900, 520);
}

void TTransferWinLogoF::toggleMark(int row, int column)
{
    if (column != DayColumn && column != HourColumn)
        return;
    QTableWidgetItem *item = grid->item(row, column);
    item->setText(item->text().isEmpty() ? QStringLiteral("X") : QString());
}

QList<LogoQuantity> TTransferWinLogoF::shownQuantities() const
{
    QList<LogoQuantity> quantities = m_settings.quantities;
    for (int row = 0; row < quantities.size(); ++row) {
        quantities[row].day = grid->item(row, DayColumn)->text() == QLatin1String("X");
        quantities[row].hour = grid->item(row, HourColumn)->text() == QLatin1String("X");
        quantities[row].code = grid->item(row, CodeColumn)->text();
    }
    return quantities;
}

LogoTransferInput TTransferWinLogoF::input() const
{
    LogoTransferInput input;
    input.fileName =
        fileEdit->text().isEmpty() ? QString() : m_session.settings().resolvePath(fileEdit->text());
    input.firstDate = firstDate->date();
    input.lastDate = lastDate->date();
    input.cardFrom = cardFrom->text();
    input.cardTo = cardTo->text();
    input.lists.group = group->code();
    input.lists.department = department->code();
    input.lists.service = service->code();
    input.lists.job = job->code();
    input.lists.status = status->code();
    input.lists.company = company->code();
    input.classicTime = classicTime->isChecked();
    input.timeFormat = timeFormat->text();
    input.locale = QLocale();
    input.quantities = shownQuantities();
    input.layout = m_settings.layout;
    return input;
}

void TTransferWinLogoF::chooseFile()
{
    const QString chosen =
        Desktop::saveFileName(this, m_session.settings().home(), QStringLiteral("Bordro"),
                              QStringLiteral("Puantaj Dosyası (*.ltx);;Tüm Dosyalar (*.*)"));
    if (!chosen.isEmpty())
        fileEdit->setText(LogoTransfer::transferFileName(chosen));
}

void TTransferWinLogoF::transfer()
{
    const LogoTransferInput transferInput = input();
    // Without a marked quantity that has a Logo code the payroll program cannot place the lines: ask first.
    if (const QString warning = LogoTransfer::missingCodeWarning(transferInput.quantities);
        !warning.isEmpty() &&
        !m_session.dialogs().question(LogoTransfer::WarningTitle,
                                      warning + QStringLiteral("\nYine de aktarmak istiyor musunuz ?")))
        return;
    progress->setValue(0);
    progress->show();
    WindowKit::guarded(m_session, [&] {
        const LogoTransferResult result =
            LogoTransfer(m_session.dmod()).run(transferInput, [this](int done, int total) {
                progress->setMaximum(total);
                progress->setValue(done);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        if (!result.ok)
            m_session.dialogs().error(QStringLiteral("Dosya Hatası"), result.error);
    });
    progress->hide();
}

void TTransferWinLogoF::saveSettings()
{
    m_settings.fileName = fileEdit->text();
    m_settings.classicTime = classicTime->isChecked();
    m_settings.timeFormat = timeFormat->text();
    m_settings.quantities = shownQuantities();
    const QString path = LogoTransfer::settingsPath(m_session.settings().home());
    if (!LogoTransfer::saveSettings(path, m_settings))
        m_session.dialogs().error(QStringLiteral("Dosya Hatası"), path);
}

namespace {

const WindowRegistration registration(Commands::LogoTransfer, [](Session &session, QWidget *parent) {
    TTransferWinLogoF window(session, parent);
    window.exec();
});

} // namespace
