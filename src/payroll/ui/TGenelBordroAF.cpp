#include "TGenelBordroAF.h"

#include "payroll/GeneralPayrollReport.h"
#include "personnel/OrgLists.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/Desktop.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "transfer/SpreadsheetExport.h"
#include "widgets/TPerSecF.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace GeneralPayroll;

namespace {

QLineEdit *digitsEdit(const QString &mask, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setInputMask(mask);
    return edit;
}

void fillChecks(QListWidget *list, const QStringList &items)
{
    list->clear();
    for (const QString &item : items) {
        auto *entry = new QListWidgetItem(item, list);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
}

void setChecks(QListWidget *list, const QList<bool> &checks)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checks.value(i) ? Qt::Checked : Qt::Unchecked);
}

QList<bool> checks(const QListWidget *list)
{
    QList<bool> result;
    for (int i = 0; i < list->count(); ++i)
        result.append(list->item(i)->checkState() == Qt::Checked);
    return result;
}

// Delphi colours are 0x00BBGGRR.
QColor fromDelphi(int value)
{
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

int toDelphi(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace

TGenelBordroAF::TGenelBordroAF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Genel Maaş Bordrosu Ayarları"));

    auto *titleGroup = new QGroupBox(QStringLiteral(" Rapor Başlığı "), this);
    captionEdit = new QLineEdit(titleGroup);
    fontButton = new QPushButton(QStringLiteral("Yazı Tipi"), titleGroup);
    colorButton = new QPushButton(QStringLiteral("Zemin Rengi"), titleGroup);
    auto *titleRow = new QHBoxLayout(titleGroup);
    titleRow->addWidget(new QLabel(QStringLiteral("Rapor Başlığı"), titleGroup));
    titleRow->addWidget(captionEdit, 1);
    titleRow->addWidget(fontButton);
    titleRow->addWidget(colorButton);

    auto *pages = new QTabWidget(this);

    // "Filitreler"
    auto *filters = new QWidget(pages);
    cardFrom = digitsEdit(QStringLiteral("99999"), filters);
    cardTo = digitsEdit(QStringLiteral("99999"), filters);
    auto *pickFrom = new QPushButton(QStringLiteral("..."), filters);
    auto *pickTo = new QPushButton(QStringLiteral("..."), filters);
    periodBox = new QComboBox(filters);
    startDate = Fields::dateEdit(filters);
    endDate = Fields::dateEdit(filters);
    groupBox = new ChoiceBox(filters);
    departmentBox = new ChoiceBox(filters);
    serviceBox = new ChoiceBox(filters);
    jobBox = new ChoiceBox(filters);
    statusBox = new ChoiceBox(filters);
    companyBox = new ChoiceBox(filters);
    auto *filterForm = new QFormLayout;
    auto *fromRow = new QHBoxLayout;
    fromRow->addWidget(cardFrom);
    fromRow->addWidget(pickFrom);
    auto *toRow = new QHBoxLayout;
    toRow->addWidget(cardTo);
    toRow->addWidget(pickTo);
    filterForm->addRow(QStringLiteral("Kart No Başlangıç"), fromRow);
    filterForm->addRow(QStringLiteral("Kart No Bitiş"), toRow);
    filterForm->addRow(QStringLiteral("Dönem"), periodBox);
    filterForm->addRow(QStringLiteral("Başlangıç Tarihi"), startDate);
    filterForm->addRow(QStringLiteral("Bitiş Tarihi"), endDate);
    filterForm->addRow(QStringLiteral("Grubu"), groupBox);
    filterForm->addRow(QStringLiteral("Bölümü"), departmentBox);
    filterForm->addRow(QStringLiteral("Servisi"), serviceBox);
    filterForm->addRow(QStringLiteral("Görevi"), jobBox);
    filterForm->addRow(QStringLiteral("Durumu"), statusBox);
    filterForm->addRow(QStringLiteral("Firma"), companyBox);
    auto *orderGroup = new QGroupBox(QStringLiteral(" Sıralama Şekli "), filters);
    auto *orderLayout = new QVBoxLayout(orderGroup);
    const QStringList orders = {QStringLiteral("Kart No"), QStringLiteral("Ad - Soyad"),
                                QStringLiteral("Soyad - Ad"), QStringLiteral("İşe Giriş Tarihi"),
                                QStringLiteral("Sicil No")};
    for (int i = 0; i < 5; ++i) {
        orderButtons[i] = new QRadioButton(orders.at(i), orderGroup);
        orderLayout->addWidget(orderButtons[i]);
    }
    orderButtons[0]->setChecked(true);
    departmentCost = new QCheckBox(QStringLiteral("Bölümler Arası Maliyet Raporu Göster"), filters);
    auto *filterPage = new QVBoxLayout(filters);
    filterPage->addLayout(filterForm);
    filterPage->addWidget(orderGroup);
    filterPage->addWidget(departmentCost);
    pages->addTab(filters, QStringLiteral("Filitreler"));

    // "Rapor Seçenekleri"
    auto *choices = new QWidget(pages);
    reportType = new QComboBox(choices);
    fixedList = new QListWidget(choices);
    extrasList = new QListWidget(choices);
    paymentsList = new QListWidget(choices);
    quantityGrid = new QTableWidget(0, 4, choices);
    quantityGrid->setHorizontalHeaderLabels({QStringLiteral("Bordro Alanları"), QStringLiteral("Gn"),
                                             QStringLiteral("St"), QStringLiteral("Üct")});
    quantityGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    quantityGrid->verticalHeader()->hide();
    quantityGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto *choiceGrid = new QGridLayout(choices);
    choiceGrid->addWidget(new QLabel(QStringLiteral("Rapor Tipi"), choices), 0, 0);
    choiceGrid->addWidget(reportType, 0, 1, 1, 3);
    choiceGrid->addWidget(new QLabel(QStringLiteral("Sabit Alanlar"), choices), 1, 0);
    choiceGrid->addWidget(new QLabel(QStringLiteral("Ekstra Ücretler"), choices), 1, 1);
    choiceGrid->addWidget(new QLabel(QStringLiteral("Ödemeler"), choices), 1, 2);
    choiceGrid->addWidget(fixedList, 2, 0);
    choiceGrid->addWidget(extrasList, 2, 1);
    choiceGrid->addWidget(paymentsList, 2, 2);
    choiceGrid->addWidget(quantityGrid, 1, 3, 2, 1);
    pages->addTab(choices, QStringLiteral("Rapor Seçenekleri"));

    // "Kağıt Ayarları"
    auto *paper = new QWidget(pages);
    auto *widthGroup = new QGroupBox(QStringLiteral(" Alan Genişlikleri "), paper);
    auto *widthForm = new QFormLayout(widthGroup);
    const QStringList widthLabels = {QStringLiteral("Kart No"),  QStringLiteral("Sicil No"),
                                     QStringLiteral("Ad Soyad"), QStringLiteral("Gün"),
                                     QStringLiteral("Saat"),     QStringLiteral("Ücret"),
                                     QStringLiteral("İmza"),     QStringLiteral("Banka Hesap No"),
                                     QStringLiteral("SSK No"),   QStringLiteral("Tarih")};
    for (const QString &label : widthLabels) {
        auto *edit = digitsEdit(QStringLiteral("999"), widthGroup);
        widthEdits.append(edit);
        widthForm->addRow(label, edit);
    }
    auto *pageGroup = new QGroupBox(QStringLiteral(" Sayfa Ayarları "), paper);
    auto *pageForm = new QFormLayout(pageGroup);
    lineHeightEdit = digitsEdit(QStringLiteral("999"), pageGroup);
    fontSizeEdit = digitsEdit(QStringLiteral("99"), pageGroup);
    leftMarginEdit = digitsEdit(QStringLiteral("999"), pageGroup);
    rightMarginEdit = digitsEdit(QStringLiteral("999"), pageGroup);
    rowLineCheck = new QCheckBox(QStringLiteral("Satır Çizgileri"), pageGroup);
    colLineCheck = new QCheckBox(QStringLiteral("Kolon Çizgileri"), pageGroup);
    pageForm->addRow(QStringLiteral("Satır Yüksekliği"), lineHeightEdit);
    pageForm->addRow(QStringLiteral("Yazı Fontu"), fontSizeEdit);
    pageForm->addRow(QStringLiteral("Sol Kenar Boşluğu"), leftMarginEdit);
    pageForm->addRow(QStringLiteral("Sağ Kenar Boşluğu"), rightMarginEdit);
    pageForm->addRow(rowLineCheck);
    pageForm->addRow(colLineCheck);
    auto *sheetGroup = new QGroupBox(QStringLiteral(" Kağıt Ayarları "), paper);
    auto *sheetForm = new QFormLayout(sheetGroup);
    paperBox = new QComboBox(sheetGroup);
    for (const QString &name : PaperNames)
        paperBox->addItem(name);
    portraitButton = new QRadioButton(QStringLiteral("Kağıdı Dikey Çavir"), sheetGroup);
    landscapeButton = new QRadioButton(QStringLiteral("Kağıdı Yatay Çevir"), sheetGroup);
    sheetForm->addRow(QStringLiteral("Kağıtt Tipi"), paperBox);
    sheetForm->addRow(portraitButton);
    sheetForm->addRow(landscapeButton);
    auto *paperPage = new QHBoxLayout(paper);
    paperPage->addWidget(widthGroup);
    auto *paperRight = new QVBoxLayout;
    paperRight->addWidget(pageGroup);
    paperRight->addWidget(sheetGroup);
    paperPage->addLayout(paperRight);
    pages->addTab(paper, QStringLiteral("Kağıt Ayarları"));

    previewButton = new QPushButton(QStringLiteral("Önizleme"), this);
    printButton = new QPushButton(QStringLiteral("Yazdır"), this);
    exportButton = new QPushButton(QStringLiteral("Aktar"), this);
    saveButton = new QPushButton(QStringLiteral("Ayarları Kaydet"), this);
    closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(previewButton);
    buttons->addWidget(printButton);
    buttons->addWidget(exportButton);
    buttons->addWidget(saveButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleGroup);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    connect(pickFrom, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, cardFrom); });
    connect(pickTo, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, cardTo); });
    connect(periodBox, &QComboBox::activated, this, &TGenelBordroAF::periodChosen);
    connect(quantityGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column < 1)
            return;
        QTableWidgetItem *cell = quantityGrid->item(row, column);
        cell->setText(cell->text() == QStringLiteral("X") ? QString() : QStringLiteral("X"));
    });
    connect(fontButton, &QPushButton::clicked, this, [this] {
        bool ok = false;
        QFont initial(m_captionFontName);
        initial.setPointSize(std::max(1, m_captionFontSize));
        const QFont font = QFontDialog::getFont(&ok, initial, this);
        if (ok) {
            m_captionFontName = font.family();
            m_captionFontSize = font.pointSize();
        }
    });
    connect(colorButton, &QPushButton::clicked, this, [this] {
        const QColor color = QColorDialog::getColor(fromDelphi(m_captionColor), this);
        if (color.isValid())
            m_captionColor = toDelphi(color);
    });
    connect(previewButton, &QPushButton::clicked, this, [this] { printSheet(true); });
    connect(printButton, &QPushButton::clicked, this, [this] { printSheet(false); });
    connect(exportButton, &QPushButton::clicked, this, &TGenelBordroAF::exportSheet);
    connect(saveButton, &QPushButton::clicked, this, &TGenelBordroAF::saveSettings);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    WindowKit::guarded(m_session, [this] {
        const OrgList lists[] = {OrgList::Group, OrgList::Department, OrgList::Service,
                                 OrgList::Job,   OrgList::Status,     OrgList::Company};
        ChoiceBox *boxes[] = {groupBox, departmentBox, serviceBox, jobBox, statusBox, companyBox};
        for (int i = 0; i < 6; ++i) {
            QList<std::pair<int, QString>> entries;
            for (const NamedCode &entry : OrgLists::entries(m_session.dmod(), lists[i]))
                entries.append({entry.code, entry.name});
            boxes[i]->setEntries(entries);
        }
        m_periods = periods(m_session.dmod());
        for (const Period &period : m_periods)
            periodBox->addItem(period.name);
        periodBox->setCurrentIndex(-1);
    });
    // The current month until a period is chosen.
    const QDate today = QDate::currentDate();
    startDate->setDate(QDate(today.year(), today.month(), 1));
    endDate->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    load();
}

void TGenelBordroAF::periodChosen(int index)
{
    if (index < 0 || index >= m_periods.size())
        return;
    startDate->setDate(m_periods.at(index).start);
    endDate->setDate(m_periods.at(index).end);
}

void TGenelBordroAF::load()
{
    WindowKit::guarded(m_session, [this] {
        m_catalogue = buildCatalogue(m_session.dmod());
        const Options options = loadOptions(m_session.settings().home(), m_catalogue);
        applyWidths(m_catalogue, options);

        QStringList extras;
        for (const Column &column : m_catalogue.extras)
            extras << column.caption;
        fillChecks(fixedList, fixedItems());
        fillChecks(extrasList, extras);
        fillChecks(paymentsList, paymentItems());
        quantityGrid->setRowCount(int(m_catalogue.quantities.size()));
        for (int row = 0; row < m_catalogue.quantities.size(); ++row) {
            quantityGrid->setItem(row, 0, new QTableWidgetItem(m_catalogue.quantities.at(row).name));
            for (int column = 1; column < 4; ++column) {
                auto *cell = new QTableWidgetItem;
                cell->setTextAlignment(Qt::AlignCenter);
                quantityGrid->setItem(row, column, cell);
            }
        }
        reportType->clear();
        reportType->addItem(QStringLiteral("Genel Bordro"));
        reportType->addItems(options.specialCaptions);
        applyOptions(options);
    });
}

void TGenelBordroAF::applyOptions(const Options &o)
{
    captionEdit->setText(o.caption);
    m_captionColor = o.captionColor;
    m_captionFontColor = o.captionFontColor;
    m_captionFontSize = o.captionFontSize;
    m_captionFontName = o.captionFontName;
    portraitButton->setChecked(o.vertical);
    landscapeButton->setChecked(o.horizontal);
    rowLineCheck->setChecked(o.rowLine);
    colLineCheck->setChecked(o.colLine);
    fontSizeEdit->setText(o.detailFontSize);
    lineHeightEdit->setText(o.lineHeight);
    paperBox->setCurrentIndex(o.paperType >= 0 && o.paperType < paperBox->count() ? o.paperType : 0);
    leftMarginEdit->setText(o.leftMargin);
    rightMarginEdit->setText(o.rightMargin);
    const QStringList keys = widthKeys();
    for (int i = 0; i < keys.size(); ++i)
        widthEdits.at(i)->setText(o.widths.value(keys.at(i)));
    for (int row = 0; row < quantityGrid->rowCount(); ++row) {
        const std::array<bool, 3> marks = o.marks.value(row, {false, false, false});
        for (int k = 0; k < 3; ++k)
            quantityGrid->item(row, k + 1)->setText(marks[k] ? QStringLiteral("X") : QString());
    }
    setChecks(fixedList, o.fixedChosen);
    setChecks(extrasList, o.extrasChosen);
    setChecks(paymentsList, o.paymentsChosen);
    reportType->setCurrentIndex(
        o.defaultReport >= 0 && o.defaultReport < reportType->count() ? o.defaultReport : 0);
}

Options TGenelBordroAF::options() const
{
    Options o = loadOptions(m_session.settings().home(), m_catalogue);
    o.caption = captionEdit->text();
    o.captionColor = m_captionColor;
    o.captionFontColor = m_captionFontColor;
    o.captionFontSize = m_captionFontSize;
    o.captionFontName = m_captionFontName;
    o.vertical = portraitButton->isChecked();
    o.horizontal = landscapeButton->isChecked();
    o.rowLine = rowLineCheck->isChecked();
    o.colLine = colLineCheck->isChecked();
    o.detailFontSize = fontSizeEdit->text().trimmed();
    o.lineHeight = lineHeightEdit->text().trimmed();
    o.paperType = std::max(0, paperBox->currentIndex());
    o.leftMargin = leftMarginEdit->text().trimmed();
    o.rightMargin = rightMarginEdit->text().trimmed();
    const QStringList keys = widthKeys();
    for (int i = 0; i < keys.size(); ++i)
        o.widths.insert(keys.at(i), widthEdits.at(i)->text().trimmed());
    o.marks.clear();
    for (int row = 0; row < quantityGrid->rowCount(); ++row)
        o.marks.append({quantityGrid->item(row, 1)->text() == QStringLiteral("X"),
                        quantityGrid->item(row, 2)->text() == QStringLiteral("X"),
                        quantityGrid->item(row, 3)->text() == QStringLiteral("X")});
    o.fixedChosen = checks(fixedList);
    o.extrasChosen = checks(extrasList);
    o.paymentsChosen = checks(paymentsList);
    o.defaultReport = std::max(0, reportType->currentIndex());
    return o;
}

Filter TGenelBordroAF::filter() const
{
    Filter f;
    f.start = startDate->date();
    f.end = endDate->date();
    f.group = groupBox->code();
    f.department = departmentBox->code();
    f.service = serviceBox->code();
    f.job = jobBox->code();
    f.status = statusBox->code();
    f.company = companyBox->code();
    // An empty card field reads as 00000: no bound on that side.
    f.cardFrom = cardFrom->text().trimmed().toInt();
    f.cardTo = cardTo->text().trimmed().toInt();
    const Order orders[] = {Order::CardNo, Order::NameSurname, Order::SurnameName, Order::HireDate,
                            Order::RegistryNo};
    for (int i = 0; i < 5; ++i)
        if (orderButtons[i]->isChecked())
            f.order = orders[i];
    f.departmentMode = departmentCost->isChecked();
    return f;
}

void TGenelBordroAF::saveSettings()
{
    if (!saveOptions(m_session.settings().home(), options()))
        m_session.dialogs().error(
            QStringLiteral("Dosya Hatası"),
            QStringLiteral("%1 dosyasına yazılamadı.").arg(optionsPath(m_session.settings().home())));
    load();
}

bool TGenelBordroAF::exportTo(const QString &path)
{
    const Options o = options();
    Catalogue catalogue = m_catalogue;
    applyWidths(catalogue, o);
    const Layout layout = chosenLayout(catalogue, o);
    if (layout.columns.isEmpty()) {
        m_session.dialogs().warning(Spreadsheet::WarningTitle, GeneralPayrollReport::NoColumnsMessage);
        return false;
    }
    QList<QSqlRecord> records;
    if (!WindowKit::guarded(m_session, [&] { records = fetch(m_session.dmod(), filter()); }))
        return false;
    QString error;
    if (!writeXlsx(path, o, layout, records, &error)) {
        m_session.dialogs().warning(Spreadsheet::WarningTitle,
                                    error.isEmpty() ? Spreadsheet::cannotCreateMessage(path) : error);
        return false;
    }
    if (m_session.dialogs().question(Spreadsheet::InfoTitle, Spreadsheet::OpenQuestion))
        Desktop::openFile(path);
    return true;
}

bool TGenelBordroAF::printSheet(bool preview)
{
    Report::Request request;
    request.filter = filter();
    request.payrollOptions = options();
    request.reportType = std::max(0, reportType->currentIndex());
    return TRPreviewF::run(m_session, QStringLiteral("payroll"), request, preview, this);
}

void TGenelBordroAF::exportSheet()
{
    const QString path =
        Desktop::saveFileName(this, m_session.settings().home(), QStringLiteral("GenelBordro.xlsx"),
                              QStringLiteral("Excel Dosyası (*.xlsx)"));
    if (path.isEmpty())
        return;
    exportTo(path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? path
                                                                         : path + QStringLiteral(".xlsx"));
}

namespace {

const WindowRegistration registration(Commands::GeneralPayroll, [](Session &session, QWidget *parent) {
    TGenelBordroAF window(session, parent);
    window.exec();
});

} // namespace
