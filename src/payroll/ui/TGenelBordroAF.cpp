/*
 * Builds the settings dialog of the general payroll report. A title group and three tabs collect
 * filters (card range, period, organisation lists, sort order), column choices (three check lists
 * and a three-mark grid per quantity) and page layout, and the buttons turn these into a preview
 * or print through TRPreviewF, an xlsx export, or saved options. load builds m_catalogue from the
 * database and reads the stored Options, fills the lists and grid, then applyOptions writes every
 * stored value into the widgets. options() reads the widgets back over freshly loaded Options, and
 * filter() reads the filter page. Caption font and colours live in members, which only the font
 * and colour dialogs change.
 */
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

// The mask's length sets how many digit positions the field offers: five for card numbers, three
// for widths and margins, two for the font size.
QLineEdit *digitsEdit(const QString &mask, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setInputMask(mask);
    return edit;
}

// Rebuilds the list with every item checkable and unchecked. The items are created with the list
// as parent, so clear() deletes the old ones.
void fillChecks(QListWidget *list, const QStringList &items)
{
    list->clear();
    for (const QString &item : items) {
        auto *entry = new QListWidgetItem(item, list);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
}

// checks.value(i) gives false past the end of the stored list, so a shorter list leaves the
// remaining items unchecked, and extra stored values are ignored.
void setChecks(QListWidget *list, const QList<bool> &checks)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checks.value(i) ? Qt::Checked : Qt::Unchecked);
}

// One bool per item in list order, the same shape that setChecks takes back.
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
    // For example 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF. The top byte is dropped.
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

int toDelphi(const QColor &color)
{
    // The inverse of fromDelphi, so a colour survives the round trip through the dialog. The alpha
    // channel is not kept.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace

TGenelBordroAF::TGenelBordroAF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Genel Maaş Bordrosu Ayarları"));

    QGroupBox *title = buildTitle();
    auto *pages = new QTabWidget(this);
    pages->addTab(buildFilterPage(), QStringLiteral("Filitreler"));
    pages->addTab(buildChoicePage(), QStringLiteral("Rapor Seçenekleri"));
    pages->addTab(buildPaperPage(), QStringLiteral("Kağıt Ayarları"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(pages, 1);
    layout->addLayout(buildButtons());

    // fillLists needs the filter page's boxes and load writes into widgets on all three tabs, so
    // both must run after every page is built. The dates are set after fillLists, whose period box
    // is left with no selection.
    fillLists();
    // The current month until a period is chosen.
    const QDate today = QDate::currentDate();
    // daysInMonth makes the end the last day of the current month, whether it has 28 or 31 days.
    m_startDate->setDate(QDate(today.year(), today.month(), 1));
    m_endDate->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    load();
}

QGroupBox *TGenelBordroAF::buildTitle()
{
    auto *titleGroup = new QGroupBox(QStringLiteral(" Rapor Başlığı "), this);
    m_captionEdit = new QLineEdit(titleGroup);
    m_captionEdit->setObjectName(QStringLiteral("captionEdit"));
    m_fontButton = new QPushButton(QStringLiteral("Yazı Tipi"), titleGroup);
    m_fontButton->setObjectName(QStringLiteral("fontButton"));
    m_colorButton = new QPushButton(QStringLiteral("Zemin Rengi"), titleGroup);
    m_colorButton->setObjectName(QStringLiteral("colorButton"));
    auto *titleRow = new QHBoxLayout(titleGroup);
    titleRow->addWidget(new QLabel(QStringLiteral("Rapor Başlığı"), titleGroup));
    titleRow->addWidget(m_captionEdit, 1);
    titleRow->addWidget(m_fontButton);
    titleRow->addWidget(m_colorButton);

    // The dialog starts from the stored name and size. max keeps a zero or negative stored size
    // from reaching setPointSize, which takes no size below 1.
    connect(m_fontButton, &QPushButton::clicked, this, [this] {
        bool ok = false;
        QFont initial(m_captionFontName);
        initial.setPointSize(std::max(1, m_captionFontSize));
        const QFont font = QFontDialog::getFont(&ok, initial, this);
        // A cancelled dialog leaves the stored font unchanged.
        if (ok) {
            m_captionFontName = font.family();
            m_captionFontSize = font.pointSize();
        }
    });
    // The stored value is in Delphi byte order, so it is turned into a QColor for the dialog and
    // back on return. A cancelled dialog returns an invalid colour and leaves m_captionColor as it
    // was.
    connect(m_colorButton, &QPushButton::clicked, this, [this] {
        const QColor color = QColorDialog::getColor(fromDelphi(m_captionColor), this);
        if (color.isValid())
            m_captionColor = toDelphi(color);
    });
    return titleGroup;
}

QWidget *TGenelBordroAF::buildFilterPage()
{
    auto *filters = new QWidget(this);
    m_cardFrom = digitsEdit(QStringLiteral("99999"), filters);
    m_cardFrom->setObjectName(QStringLiteral("cardFrom"));
    m_cardTo = digitsEdit(QStringLiteral("99999"), filters);
    m_cardTo->setObjectName(QStringLiteral("cardTo"));
    auto *pickFrom = new QPushButton(QStringLiteral("..."), filters);
    auto *pickTo = new QPushButton(QStringLiteral("..."), filters);
    m_periodBox = new QComboBox(filters);
    m_periodBox->setObjectName(QStringLiteral("periodBox"));
    m_startDate = Fields::dateEdit(filters);
    m_startDate->setObjectName(QStringLiteral("startDate"));
    m_endDate = Fields::dateEdit(filters);
    m_endDate->setObjectName(QStringLiteral("endDate"));
    m_groupBox = new ChoiceBox(filters);
    m_departmentBox = new ChoiceBox(filters);
    m_serviceBox = new ChoiceBox(filters);
    m_jobBox = new ChoiceBox(filters);
    m_statusBox = new ChoiceBox(filters);
    m_companyBox = new ChoiceBox(filters);
    auto *filterForm = new QFormLayout;
    auto *fromRow = new QHBoxLayout;
    fromRow->addWidget(m_cardFrom);
    fromRow->addWidget(pickFrom);
    auto *toRow = new QHBoxLayout;
    toRow->addWidget(m_cardTo);
    toRow->addWidget(pickTo);
    filterForm->addRow(QStringLiteral("Kart No Başlangıç"), fromRow);
    filterForm->addRow(QStringLiteral("Kart No Bitiş"), toRow);
    filterForm->addRow(QStringLiteral("Dönem"), m_periodBox);
    filterForm->addRow(QStringLiteral("Başlangıç Tarihi"), m_startDate);
    filterForm->addRow(QStringLiteral("Bitiş Tarihi"), m_endDate);
    filterForm->addRow(QStringLiteral("Grubu"), m_groupBox);
    filterForm->addRow(QStringLiteral("Bölümü"), m_departmentBox);
    filterForm->addRow(QStringLiteral("Servisi"), m_serviceBox);
    filterForm->addRow(QStringLiteral("Görevi"), m_jobBox);
    filterForm->addRow(QStringLiteral("Durumu"), m_statusBox);
    filterForm->addRow(QStringLiteral("Firma"), m_companyBox);
    auto *orderGroup = new QGroupBox(QStringLiteral(" Sıralama Şekli "), filters);
    auto *orderLayout = new QVBoxLayout(orderGroup);
    const QStringList orders = {QStringLiteral("Kart No"), QStringLiteral("Ad - Soyad"),
                                QStringLiteral("Soyad - Ad"), QStringLiteral("İşe Giriş Tarihi"),
                                QStringLiteral("Sicil No")};
    // The button at index i stands for the order at the same index in the array that filter()
    // reads, so both lists must keep one order.
    for (int i = 0; i < 5; ++i) {
        m_orderButtons[i] = new QRadioButton(orders.at(i), orderGroup);
        m_orderButtons[i]->setObjectName(QStringLiteral("order%1").arg(i));
        orderLayout->addWidget(m_orderButtons[i]);
    }
    // One button is always checked, so filter() always finds an order.
    m_orderButtons[0]->setChecked(true);
    m_departmentCost = new QCheckBox(QStringLiteral("Bölümler Arası Maliyet Raporu Göster"), filters);
    m_departmentCost->setObjectName(QStringLiteral("departmentCost"));
    auto *filterPage = new QVBoxLayout(filters);
    filterPage->addLayout(filterForm);
    filterPage->addWidget(orderGroup);
    filterPage->addWidget(m_departmentCost);

    // Each "..." button hands its own card field to TPerSecF::pickInto.
    connect(pickFrom, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, m_cardFrom); });
    connect(pickTo, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, m_cardTo); });
    // activated fires only on a user's choice, not when code sets the index, so fillLists' reset
    // to -1 does not call periodChosen.
    connect(m_periodBox, &QComboBox::activated, this, &TGenelBordroAF::periodChosen);
    return filters;
}

QWidget *TGenelBordroAF::buildChoicePage()
{
    auto *choices = new QWidget(this);
    m_reportType = new QComboBox(choices);
    m_reportType->setObjectName(QStringLiteral("reportType"));
    m_fixedList = new QListWidget(choices);
    m_fixedList->setObjectName(QStringLiteral("fixedList"));
    m_extrasList = new QListWidget(choices);
    m_extrasList->setObjectName(QStringLiteral("extrasList"));
    m_paymentsList = new QListWidget(choices);
    m_paymentsList->setObjectName(QStringLiteral("paymentsList"));
    // Column 0 holds the quantity name and columns 1 to 3 hold the "X" marks that options() reads.
    m_quantityGrid = new QTableWidget(0, 4, choices);
    m_quantityGrid->setObjectName(QStringLiteral("quantityGrid"));
    m_quantityGrid->setHorizontalHeaderLabels({QStringLiteral("Bordro Alanları"), QStringLiteral("Gn"),
                                               QStringLiteral("St"), QStringLiteral("Üct")});
    // Editing is off, so a cell changes only through the click handler below.
    m_quantityGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_quantityGrid->verticalHeader()->hide();
    m_quantityGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto *choiceGrid = new QGridLayout(choices);
    choiceGrid->addWidget(new QLabel(QStringLiteral("Rapor Tipi"), choices), 0, 0);
    choiceGrid->addWidget(m_reportType, 0, 1, 1, 3);
    choiceGrid->addWidget(new QLabel(QStringLiteral("Sabit Alanlar"), choices), 1, 0);
    choiceGrid->addWidget(new QLabel(QStringLiteral("Ekstra Ücretler"), choices), 1, 1);
    choiceGrid->addWidget(new QLabel(QStringLiteral("Ödemeler"), choices), 1, 2);
    choiceGrid->addWidget(m_fixedList, 2, 0);
    choiceGrid->addWidget(m_extrasList, 2, 1);
    choiceGrid->addWidget(m_paymentsList, 2, 2);
    choiceGrid->addWidget(m_quantityGrid, 1, 3, 2, 1);

    // Clicks on the name column do nothing. A mark cell flips between "X" and empty, the only two
    // values options() tells apart. load creates an item in columns 1 to 3 of every row, so item()
    // finds a cell for a clicked mark.
    connect(m_quantityGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column < 1)
            return;
        QTableWidgetItem *cell = m_quantityGrid->item(row, column);
        cell->setText(cell->text() == QStringLiteral("X") ? QString() : QStringLiteral("X"));
    });
    return choices;
}

QWidget *TGenelBordroAF::buildPaperPage()
{
    auto *paper = new QWidget(this);
    auto *widthGroup = new QGroupBox(QStringLiteral(" Alan Genişlikleri "), paper);
    auto *widthForm = new QFormLayout(widthGroup);
    const QStringList widthLabels = {QStringLiteral("Kart No"),  QStringLiteral("Sicil No"),
                                     QStringLiteral("Ad Soyad"), QStringLiteral("Gün"),
                                     QStringLiteral("Saat"),     QStringLiteral("Ücret"),
                                     QStringLiteral("İmza"),     QStringLiteral("Banka Hesap No"),
                                     QStringLiteral("SSK No"),   QStringLiteral("Tarih")};
    // widthKeys() supplies one key per label here. Each key is both the field's object name and
    // its key in Options::widths, and applyOptions and options() pair keys with m_widthEdits by
    // position.
    const QStringList keys = widthKeys();
    for (int i = 0; i < widthLabels.size(); ++i) {
        auto *edit = digitsEdit(QStringLiteral("999"), widthGroup);
        edit->setObjectName(keys.value(i));
        m_widthEdits.append(edit);
        widthForm->addRow(widthLabels.at(i), edit);
    }
    auto *pageGroup = new QGroupBox(QStringLiteral(" Sayfa Ayarları "), paper);
    auto *pageForm = new QFormLayout(pageGroup);
    m_lineHeightEdit = digitsEdit(QStringLiteral("999"), pageGroup);
    m_lineHeightEdit->setObjectName(QStringLiteral("lineHeightEdit"));
    m_fontSizeEdit = digitsEdit(QStringLiteral("99"), pageGroup);
    m_fontSizeEdit->setObjectName(QStringLiteral("fontSizeEdit"));
    m_leftMarginEdit = digitsEdit(QStringLiteral("999"), pageGroup);
    m_leftMarginEdit->setObjectName(QStringLiteral("leftMarginEdit"));
    m_rightMarginEdit = digitsEdit(QStringLiteral("999"), pageGroup);
    m_rightMarginEdit->setObjectName(QStringLiteral("rightMarginEdit"));
    m_rowLineCheck = new QCheckBox(QStringLiteral("Satır Çizgileri"), pageGroup);
    m_rowLineCheck->setObjectName(QStringLiteral("rowLineCheck"));
    m_colLineCheck = new QCheckBox(QStringLiteral("Kolon Çizgileri"), pageGroup);
    m_colLineCheck->setObjectName(QStringLiteral("colLineCheck"));
    pageForm->addRow(QStringLiteral("Satır Yüksekliği"), m_lineHeightEdit);
    pageForm->addRow(QStringLiteral("Yazı Fontu"), m_fontSizeEdit);
    pageForm->addRow(QStringLiteral("Sol Kenar Boşluğu"), m_leftMarginEdit);
    pageForm->addRow(QStringLiteral("Sağ Kenar Boşluğu"), m_rightMarginEdit);
    pageForm->addRow(m_rowLineCheck);
    pageForm->addRow(m_colLineCheck);
    auto *sheetGroup = new QGroupBox(QStringLiteral(" Kağıt Ayarları "), paper);
    auto *sheetForm = new QFormLayout(sheetGroup);
    m_paperBox = new QComboBox(sheetGroup);
    m_paperBox->setObjectName(QStringLiteral("paperBox"));
    // The position of a name in PaperNames is the paperType index that options() stores.
    for (const QString &name : PaperNames)
        m_paperBox->addItem(name);
    m_portraitButton = new QRadioButton(QStringLiteral("Kağıdı Dikey Çavir"), sheetGroup);
    m_portraitButton->setObjectName(QStringLiteral("portraitButton"));
    m_landscapeButton = new QRadioButton(QStringLiteral("Kağıdı Yatay Çevir"), sheetGroup);
    m_landscapeButton->setObjectName(QStringLiteral("landscapeButton"));
    sheetForm->addRow(QStringLiteral("Kağıtt Tipi"), m_paperBox);
    sheetForm->addRow(m_portraitButton);
    sheetForm->addRow(m_landscapeButton);
    auto *paperPage = new QHBoxLayout(paper);
    paperPage->addWidget(widthGroup);
    auto *paperRight = new QVBoxLayout;
    paperRight->addWidget(pageGroup);
    paperRight->addWidget(sheetGroup);
    paperPage->addLayout(paperRight);
    return paper;
}

QHBoxLayout *TGenelBordroAF::buildButtons()
{
    m_previewButton = new QPushButton(QStringLiteral("Önizleme"), this);
    m_previewButton->setObjectName(QStringLiteral("previewButton"));
    m_printButton = new QPushButton(QStringLiteral("Yazdır"), this);
    m_printButton->setObjectName(QStringLiteral("printButton"));
    m_exportButton = new QPushButton(QStringLiteral("Aktar"), this);
    m_exportButton->setObjectName(QStringLiteral("exportButton"));
    m_saveButton = new QPushButton(QStringLiteral("Ayarları Kaydet"), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_previewButton);
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_exportButton);
    buttons->addWidget(m_saveButton);
    buttons->addStretch();
    buttons->addWidget(m_closeButton);

    connect(m_previewButton, &QPushButton::clicked, this, [this] { printSheet(true); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { printSheet(false); });
    connect(m_exportButton, &QPushButton::clicked, this, &TGenelBordroAF::exportSheet);
    connect(m_saveButton, &QPushButton::clicked, this, &TGenelBordroAF::saveSettings);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

// The organisation lists and the payroll periods.
void TGenelBordroAF::fillLists()
{
    // Pairs each organisation list with the box at the same position in the two arrays.
    WindowKit::guarded(m_session, [this] {
        const OrgList lists[] = {OrgList::Group, OrgList::Department, OrgList::Service,
                                 OrgList::Job,   OrgList::Status,     OrgList::Company};
        ChoiceBox *boxes[] = {m_groupBox, m_departmentBox, m_serviceBox, m_jobBox, m_statusBox, m_companyBox};
        for (int i = 0; i < 6; ++i) {
            boxes[i]->setEntries(OrgLists::entries(m_session.dmod(), lists[i]));
        }
        // m_periods is kept so that periodChosen can map a combo index back to dates: item i shows
        // m_periods[i].
        m_periods = periods(m_session.dmod());
        for (const Period &period : m_periods)
            m_periodBox->addItem(period.name);
        // Leaves no period chosen, so the dates set by the constructor stay until the user picks
        // one.
        m_periodBox->setCurrentIndex(-1);
    });
}

void TGenelBordroAF::periodChosen(int index)
{
    // Ignores -1 (no selection) and any index beyond the loaded periods.
    if (index < 0 || index >= m_periods.size())
        return;
    m_startDate->setDate(m_periods.at(index).start);
    m_endDate->setDate(m_periods.at(index).end);
}

void TGenelBordroAF::load()
{
    WindowKit::guarded(m_session, [this] {
        // The catalogue comes first because loadOptions and applyWidths both take it.
        m_catalogue = buildCatalogue(m_session.dmod());
        const Options options = loadOptions(m_session.settings().home(), m_catalogue);
        applyWidths(m_catalogue, options);

        QStringList extras;
        for (const Column &column : m_catalogue.extras)
            extras << column.caption;
        fillChecks(m_fixedList, fixedItems());
        fillChecks(m_extrasList, extras);
        fillChecks(m_paymentsList, paymentItems());
        // One row per quantity: the name in column 0 and empty centred cells in columns 1 to 3,
        // which applyOptions then marks.
        m_quantityGrid->setRowCount(int(m_catalogue.quantities.size()));
        for (int row = 0; row < m_catalogue.quantities.size(); ++row) {
            m_quantityGrid->setItem(row, 0, new QTableWidgetItem(m_catalogue.quantities.at(row).name));
            for (int column = 1; column < 4; ++column) {
                auto *cell = new QTableWidgetItem;
                cell->setTextAlignment(Qt::AlignCenter);
                m_quantityGrid->setItem(row, column, cell);
            }
        }
        // Entry 0 is always "Genel Bordro", with the special captions after it, so defaultReport
        // and the report type index count from this first entry.
        m_reportType->clear();
        m_reportType->addItem(QStringLiteral("Genel Bordro"));
        m_reportType->addItems(options.specialCaptions);
        // Runs last so that the lists, grid and report types it indexes already hold their items.
        applyOptions(options);
    });
}

void TGenelBordroAF::applyOptions(const Options &o)
{
    m_captionEdit->setText(o.caption);
    m_captionColor = o.captionColor;
    m_captionFontColor = o.captionFontColor;
    m_captionFontSize = o.captionFontSize;
    m_captionFontName = o.captionFontName;
    m_portraitButton->setChecked(o.vertical);
    m_landscapeButton->setChecked(o.horizontal);
    m_rowLineCheck->setChecked(o.rowLine);
    m_colLineCheck->setChecked(o.colLine);
    m_fontSizeEdit->setText(o.detailFontSize);
    m_lineHeightEdit->setText(o.lineHeight);
    // A stored paper index outside the list falls back to the first paper.
    m_paperBox->setCurrentIndex(o.paperType >= 0 && o.paperType < m_paperBox->count() ? o.paperType : 0);
    m_leftMarginEdit->setText(o.leftMargin);
    m_rightMarginEdit->setText(o.rightMargin);
    const QStringList keys = widthKeys();
    for (int i = 0; i < keys.size(); ++i)
        m_widthEdits.at(i)->setText(o.widths.value(keys.at(i)));
    for (int row = 0; row < m_quantityGrid->rowCount(); ++row) {
        // Rows without stored marks, such as quantities added since the last save, show no marks.
        const std::array<bool, 3> marks = o.marks.value(row, {false, false, false});
        for (int k = 0; k < 3; ++k)
            m_quantityGrid->item(row, k + 1)->setText(marks[k] ? QStringLiteral("X") : QString());
    }
    setChecks(m_fixedList, o.fixedChosen);
    setChecks(m_extrasList, o.extrasChosen);
    setChecks(m_paymentsList, o.paymentsChosen);
    // A stored default report outside the list falls back to "Genel Bordro".
    m_reportType->setCurrentIndex(
        o.defaultReport >= 0 && o.defaultReport < m_reportType->count() ? o.defaultReport : 0);
}

Options TGenelBordroAF::options() const
{
    // Starting from the stored options keeps the fields this dialog does not edit, such as
    // specialCaptions, as they are stored.
    Options o = loadOptions(m_session.settings().home(), m_catalogue);
    o.caption = m_captionEdit->text();
    o.captionColor = m_captionColor;
    o.captionFontColor = m_captionFontColor;
    o.captionFontSize = m_captionFontSize;
    o.captionFontName = m_captionFontName;
    o.vertical = m_portraitButton->isChecked();
    o.horizontal = m_landscapeButton->isChecked();
    o.rowLine = m_rowLineCheck->isChecked();
    o.colLine = m_colLineCheck->isChecked();
    o.detailFontSize = m_fontSizeEdit->text().trimmed();
    o.lineHeight = m_lineHeightEdit->text().trimmed();
    // max turns "no selection" (-1) into the first paper.
    o.paperType = std::max(0, m_paperBox->currentIndex());
    o.leftMargin = m_leftMarginEdit->text().trimmed();
    o.rightMargin = m_rightMarginEdit->text().trimmed();
    const QStringList keys = widthKeys();
    for (int i = 0; i < keys.size(); ++i)
        o.widths.insert(keys.at(i), m_widthEdits.at(i)->text().trimmed());
    // Rebuilt in grid row order, one triple per row, the order in which applyOptions reads them
    // back.
    o.marks.clear();
    for (int row = 0; row < m_quantityGrid->rowCount(); ++row)
        o.marks.append({m_quantityGrid->item(row, 1)->text() == QStringLiteral("X"),
                        m_quantityGrid->item(row, 2)->text() == QStringLiteral("X"),
                        m_quantityGrid->item(row, 3)->text() == QStringLiteral("X")});
    o.fixedChosen = checks(m_fixedList);
    o.extrasChosen = checks(m_extrasList);
    o.paymentsChosen = checks(m_paymentsList);
    // max turns "no selection" into entry 0, "Genel Bordro".
    o.defaultReport = std::max(0, m_reportType->currentIndex());
    return o;
}

Filter TGenelBordroAF::filter() const
{
    Filter f;
    f.start = m_startDate->date();
    f.end = m_endDate->date();
    f.group = m_groupBox->code();
    f.department = m_departmentBox->code();
    f.service = m_serviceBox->code();
    f.job = m_jobBox->code();
    f.status = m_statusBox->code();
    f.company = m_companyBox->code();
    // An empty card field reads as 00000: no bound on that side.
    f.cardFrom = m_cardFrom->text().trimmed().toInt();
    f.cardTo = m_cardTo->text().trimmed().toInt();
    const Order orders[] = {Order::CardNo, Order::NameSurname, Order::SurnameName, Order::HireDate,
                            Order::RegistryNo};
    // The buttons share one group and are exclusive, so at most one matches and sets the order.
    for (int i = 0; i < 5; ++i)
        if (m_orderButtons[i]->isChecked())
            f.order = orders[i];
    f.departmentMode = m_departmentCost->isChecked();
    return f;
}

void TGenelBordroAF::saveSettings()
{
    // The error names the file that could not be written. load runs anyway and rereads the stored
    // options, so after a failed save the screen shows the old stored values and the unsaved edits
    // are replaced.
    if (!saveOptions(m_session.settings().home(), options()))
        m_session.dialogs().error(
            QStringLiteral("Dosya Hatası"),
            QStringLiteral("%1 dosyasına yazılamadı.").arg(optionsPath(m_session.settings().home())));
    load();
}

bool TGenelBordroAF::exportTo(const QString &path)
{
    const Options o = options();
    // A copy takes the widths currently on screen, so the export uses them while m_catalogue keeps
    // the loaded ones.
    Catalogue catalogue = m_catalogue;
    applyWidths(catalogue, o);
    const Layout layout = chosenLayout(catalogue, o);
    // Stops with a warning before any database work when the chosen columns leave nothing to
    // write.
    if (layout.columns.isEmpty()) {
        m_session.dialogs().warning(Spreadsheet::WarningTitle, GeneralPayrollReport::NoColumnsMessage);
        return false;
    }
    QList<QSqlRecord> records;
    // The records are fetched with the filter page's current values, and a failed fetch ends the
    // export with false.
    if (!WindowKit::guarded(m_session, [&] { records = fetch(m_session.dmod(), filter()); }))
        return false;
    QString error;
    // The writer's own message is shown when it gives one, otherwise the generic message naming
    // the path.
    if (!writeXlsx(path, o, layout, records, &error)) {
        m_session.dialogs().warning(Spreadsheet::WarningTitle,
                                    error.isEmpty() ? Spreadsheet::cannotCreateMessage(path) : error);
        return false;
    }
    // Opening the file is offered only after a successful write.
    if (m_session.dialogs().question(Spreadsheet::InfoTitle, Spreadsheet::OpenQuestion))
        Desktop::openFile(path);
    return true;
}

bool TGenelBordroAF::printSheet(bool preview)
{
    Report::Request request;
    request.filter = filter();
    request.payrollOptions = options();
    // max turns "no selection" into entry 0, "Genel Bordro".
    request.reportType = std::max(0, m_reportType->currentIndex());
    // Returns whatever TRPreviewF::run reports. preview chooses between showing and printing.
    return TRPreviewF::run(m_session, QStringLiteral("payroll"), request, preview, this);
}

void TGenelBordroAF::exportSheet()
{
    const QString path =
        Desktop::saveFileName(this, m_session.settings().home(), QStringLiteral("GenelBordro.xlsx"),
                              QStringLiteral("Excel Dosyası (*.xlsx)"));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    // The extension check ignores case, so "Bordro.XLSX" is kept as typed while "Bordro" becomes
    // "Bordro.xlsx".
    exportTo(path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? path
                                                                         : path + QStringLiteral(".xlsx"));
}

namespace {

// Each run of the command builds a fresh dialog and blocks in exec until it closes. The dialog is
// destroyed on return.
const WindowRegistration registration(Commands::GeneralPayroll, [](Session &session, QWidget *parent) {
    TGenelBordroAF window(session, parent);
    window.exec();
});

} // namespace
