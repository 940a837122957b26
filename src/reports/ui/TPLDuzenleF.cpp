/*
 * Dialog that edits the settings of the printed personnel list: the report title with its font and
 * colours, page orientation, row and column lines, and up to ten extra columns, each with a field,
 * start, width and alignment. The constructor builds the widget groups, then loads the saved
 * settings from the options file and writes them into the widgets. From then on, settings() reads
 * the widgets back, so saving, preview and print all use what the fields show, not the file. The
 * two colours are kept as integers, turned into QColor through windowsColor and back through
 * windowsColorValue.
 */
#include "TPLDuzenleF.h"

#include "shell/Dialogs.h"
#include "shell/IniFile.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "widgets/GridExport.h"
#include "widgets/TRPreviewF.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace PersonnelListPrint;

// The rows, shown flags and grouping are copied at construction. Later changes to the caller's
// list do not reach preview, print or export.
TPLDuzenleF::TPLDuzenleF(Session &session, const QList<QVariantList> &rows, const QList<bool> &shown,
                         PersonnelList::Grouping grouping, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_rows(rows)
    , m_shown(shown)
    , m_grouping(grouping)
    , m_iniPath(PersonnelList::optionsPath(session.settings()))
{
    setObjectName(QStringLiteral("TPLDuzenleF"));
    setWindowTitle(QStringLiteral("Personel Listesi Düzenleme"));

    QGroupBox *titleGroup = buildTitleGroup();
    QGroupBox *columnsGroup = buildColumnsGroup();
    auto *side = new QVBoxLayout;
    side->addWidget(titleGroup);
    side->addLayout(buildPageChoices());
    side->addStretch();

    auto *body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(columnsGroup, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buildCommands());

    // This must come after every build* call, because showSettings writes into all the widgets
    // they create. m_captions is taken from the file here and never edited in the dialog, so
    // settings() returns it exactly as loaded.
    const ListSettings saved = load(m_iniPath);
    m_captions = saved.captions;
    showSettings(saved);
}

// " Rapor Başlığı ": the title, its font and colours.
QGroupBox *TPLDuzenleF::buildTitleGroup()
{
    auto *titleGroup = new QGroupBox(QStringLiteral(" Rapor Başlığı "), this);
    m_titleBox = new QComboBox(titleGroup);
    m_titleBox->setObjectName(QStringLiteral("titleBox"));
    m_titleBox->setEditable(true);
    m_titleBox->addItems(titles());
    m_titleBox->setMinimumWidth(260);
    m_fontBox = new QFontComboBox(titleGroup);
    m_fontBox->setObjectName(QStringLiteral("fontBox"));
    m_fontSize = new QSpinBox(titleGroup);
    m_fontSize->setObjectName(QStringLiteral("fontSize"));
    m_fontSize->setRange(6, 48);
    m_fontColorButton = new QPushButton(QStringLiteral("Yazı Rengi"), titleGroup);
    m_fontColorButton->setObjectName(QStringLiteral("fontColorButton"));
    m_backColorButton = new QPushButton(QStringLiteral("Zemin Rengi"), titleGroup);
    m_backColorButton->setObjectName(QStringLiteral("backColorButton"));
    auto *titleLayout = new QGridLayout(titleGroup);
    titleLayout->addWidget(m_titleBox, 0, 0, 1, 4);
    titleLayout->addWidget(new QLabel(QStringLiteral("Yazı Tipi"), titleGroup), 1, 0);
    titleLayout->addWidget(m_fontBox, 1, 1);
    titleLayout->addWidget(new QLabel(QStringLiteral("Boyut"), titleGroup), 1, 2);
    titleLayout->addWidget(m_fontSize, 1, 3);
    titleLayout->addWidget(m_fontColorButton, 2, 0, 1, 2);
    titleLayout->addWidget(m_backColorButton, 2, 2, 1, 2);
    connect(m_fontColorButton, &QPushButton::clicked, this, [this] {
        // Cancelling the colour dialog returns an invalid QColor, so the stored value is kept.
        // showColors repaints either way.
        const QColor color = QColorDialog::getColor(windowsColor(m_fontColor), this);
        if (color.isValid())
            m_fontColor = windowsColorValue(color);
        showColors();
    });
    connect(m_backColorButton, &QPushButton::clicked, this, [this] {
        const QColor color = QColorDialog::getColor(windowsColor(m_backColor), this);
        if (color.isValid())
            m_backColor = windowsColorValue(color);
        showColors();
    });
    return titleGroup;
}

// " Gösterilecek Alanlar ": ten rows of field, start, width and alignment.
QGroupBox *TPLDuzenleF::buildColumnsGroup()
{
    auto *columnsGroup = new QGroupBox(QStringLiteral(" Gösterilecek Alanlar "), this);
    auto *grid = new QGridLayout(columnsGroup);
    grid->addWidget(new QLabel(QStringLiteral("Alan"), columnsGroup), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Başlangıç"), columnsGroup), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Genişlik"), columnsGroup), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Hizalama"), columnsGroup), 0, 4);
    // The combo entries follow the order of items(), so a row's combo index is the position in
    // items() that settings() stores as ExtraColumn::item.
    QStringList itemNames;
    for (const Item &item : items())
        itemNames << QString::fromUtf8(item.caption);
    // The count of ten must match m_columnRows[10] and the loops in showSettings, settings and
    // checkRow.
    for (int i = 0; i < 10; ++i) {
        ColumnRow &row = m_columnRows[i];
        row.checked = new QCheckBox(QStringLiteral("Alan %1").arg(i + 1), columnsGroup);
        row.checked->setObjectName(QStringLiteral("checked%1").arg(i + 1));
        row.item = new QComboBox(columnsGroup);
        row.item->setObjectName(QStringLiteral("item%1").arg(i + 1));
        row.item->addItems(itemNames);
        row.left = new QSpinBox(columnsGroup);
        row.left->setObjectName(QStringLiteral("left%1").arg(i + 1));
        row.left->setRange(0, 2000);
        row.width = new QSpinBox(columnsGroup);
        row.width->setObjectName(QStringLiteral("width%1").arg(i + 1));
        row.width->setRange(0, 2000);
        row.alignment = new QComboBox(columnsGroup);
        row.alignment->setObjectName(QStringLiteral("alignment%1").arg(i + 1));
        row.alignment->addItems(alignmentNames());
        grid->addWidget(row.checked, i + 1, 0);
        grid->addWidget(row.item, i + 1, 1);
        grid->addWidget(row.left, i + 1, 2);
        grid->addWidget(row.width, i + 1, 3);
        grid->addWidget(row.alignment, i + 1, 4);
        // Toggling a box by hand runs checkRow at once. showSettings blocks this signal and calls
        // checkRow itself once all of the row's values are in place.
        connect(row.checked, &QCheckBox::toggled, this, [this, i] { checkRow(i); });
    }
    return columnsGroup;
}

// " Sayfa Şekli " and the line choices.
QVBoxLayout *TPLDuzenleF::buildPageChoices()
{
    auto *pageGroup = new QGroupBox(QStringLiteral(" Sayfa Şekli "), this);
    m_portraitButton = new QRadioButton(QStringLiteral("Dikey"), pageGroup);
    m_portraitButton->setObjectName(QStringLiteral("portraitButton"));
    m_landscapeButton = new QRadioButton(QStringLiteral("Yatay"), pageGroup);
    m_landscapeButton->setObjectName(QStringLiteral("landscapeButton"));
    auto *pageLayout = new QVBoxLayout(pageGroup);
    pageLayout->addWidget(m_portraitButton);
    pageLayout->addWidget(m_landscapeButton);
    m_rowLines = new QCheckBox(QStringLiteral("Satır Çizgileri"), this);
    m_rowLines->setObjectName(QStringLiteral("rowLines"));
    m_colLines = new QCheckBox(QStringLiteral("Kolon Çizgileri"), this);
    m_colLines->setObjectName(QStringLiteral("colLines"));
    auto *linesLayout = new QVBoxLayout;
    linesLayout->addWidget(m_rowLines);
    linesLayout->addWidget(m_colLines);
    linesLayout->addStretch();
    auto *choices = new QVBoxLayout;
    choices->addWidget(pageGroup);
    choices->addLayout(linesLayout);
    return choices;
}

QHBoxLayout *TPLDuzenleF::buildCommands()
{
    auto *saveButton = new QPushButton(QStringLiteral("Ayarları Kaydet"), this);
    auto *previewButton = new QPushButton(QStringLiteral("Önizleme"), this);
    auto *printButton = new QPushButton(QStringLiteral("Yazdır"), this);
    auto *exportButton = new QPushButton(QStringLiteral("Aktar"), this);
    auto *closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    previewButton->setObjectName(QStringLiteral("previewButton"));
    printButton->setObjectName(QStringLiteral("printButton"));
    exportButton->setObjectName(QStringLiteral("exportButton"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(saveButton, &QPushButton::clicked, this, &TPLDuzenleF::saveSettings);
    connect(previewButton, &QPushButton::clicked, this, &TPLDuzenleF::preview);
    connect(printButton, &QPushButton::clicked, this, &TPLDuzenleF::print);
    connect(exportButton, &QPushButton::clicked, this, &TPLDuzenleF::exportList);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *commands = new QHBoxLayout;
    commands->addWidget(saveButton);
    commands->addStretch();
    commands->addWidget(previewButton);
    commands->addWidget(printButton);
    commands->addWidget(exportButton);
    commands->addWidget(closeButton);
    return commands;
}

void TPLDuzenleF::showColors()
{
    // Each button gets a 16×16 swatch filled with its current colour as its icon.
    const auto paint = [](QPushButton *button, int value) {
        QPixmap swatch(16, 16);
        swatch.fill(windowsColor(value));
        button->setIcon(QIcon(swatch));
    };
    paint(m_fontColorButton, m_fontColor);
    paint(m_backColorButton, m_backColor);
}

void TPLDuzenleF::showSettings(const ListSettings &s)
{
    m_titleBox->setCurrentText(s.caption);
    m_fontBox->setCurrentFont(QFont(s.fontName));
    m_fontSize->setValue(s.captionFontSize);
    m_fontColor = s.captionFontColor;
    m_backColor = s.captionBackColor;
    showColors();
    (s.portrait ? m_portraitButton : m_landscapeButton)->setChecked(true);
    m_rowLines->setChecked(s.rowLine);
    m_colLines->setChecked(s.colLine);
    for (int i = 0; i < 10; ++i) {
        const ExtraColumn &c = s.columns[i];
        ColumnRow &row = m_columnRows[i];
        // Without the blocker, setChecked would run checkRow while width still held the previous
        // value. A saved row with width 0 could then be placed while later fields were not yet
        // loaded.
        const QSignalBlocker blocker(row.checked);
        row.checked->setChecked(c.checked);
        row.item->setCurrentIndex(c.item);
        row.left->setValue(c.left);
        row.width->setValue(c.width);
        row.alignment->setCurrentIndex(c.alignment);
        // Runs after all five fields are set. A loaded row only gets a new place if its saved
        // width is 0.
        checkRow(i);
    }
}

// A row that is switched on gets a place after the columns before it; one switched off is emptied.
void TPLDuzenleF::checkRow(int index)
{
    ColumnRow &row = m_columnRows[index];
    const bool on = row.checked->isChecked();
    // An unchecked row keeps its values in the widgets, but they are disabled, and settings()
    // ignores them.
    for (QWidget *field : {static_cast<QWidget *>(row.item), static_cast<QWidget *>(row.left),
                           static_cast<QWidget *>(row.width), static_cast<QWidget *>(row.alignment)})
        field->setEnabled(on);
    if (!on)
        return;
    // An index of -1 means nothing is selected yet. The first field and Left alignment are the
    // defaults.
    if (row.item->currentIndex() < 0)
        row.item->setCurrentIndex(0);
    if (row.alignment->currentIndex() < 0)
        row.alignment->setCurrentIndex(Left);
    // Placement happens only while the width is 0, i.e. a row never sized. It starts at the end of
    // the name column and moves past the right edge of every other checked row. Example: if the
    // other checked rows end at 350 and 480, and both are beyond the name column's end, this row
    // gets left 480 and width 100. Rows that already have a width keep their position.
    if (row.width->value() == 0) {
        int next = NameLeft + NameWidth;
        for (int i = 0; i < 10; ++i)
            if (i != index && m_columnRows[i].checked->isChecked())
                next = std::max(next, m_columnRows[i].left->value() + m_columnRows[i].width->value());
        row.left->setValue(next);
        row.width->setValue(100);
    }
}

ListSettings TPLDuzenleF::settings() const
{
    ListSettings s;
    s.caption = m_titleBox->currentText();
    s.fontName = m_fontBox->currentFont().family();
    s.captionFontSize = m_fontSize->value();
    s.captionFontColor = m_fontColor;
    s.captionBackColor = m_backColor;
    s.portrait = m_portraitButton->isChecked();
    s.rowLine = m_rowLines->isChecked();
    s.colLine = m_colLines->isChecked();
    for (int i = 0; i < 10; ++i) {
        const ColumnRow &row = m_columnRows[i];
        ExtraColumn &c = s.columns[i];
        c.checked = row.checked->isChecked();
        // Unchecked rows keep the ExtraColumn defaults for item, start, width and alignment.
        // Saving therefore drops whatever a disabled row still shows.
        if (!c.checked)
            continue;
        c.item = row.item->currentIndex();
        c.left = row.left->value();
        c.width = row.width->value();
        c.alignment = row.alignment->currentIndex();
    }
    s.captions = m_captions;
    return s;
}

Report::Prepared TPLDuzenleF::prepared() const
{
    // Built fresh on every call from the current widgets, so preview and print reflect unsaved
    // edits.
    return PersonnelListPrint::prepare(m_rows, settings(), m_grouping);
}

void TPLDuzenleF::saveSettings()
{
    // On a failed write the user is told the path. The settings stay in the widgets and can be
    // saved again.
    if (!save(m_iniPath, settings()))
        m_session.dialogs().error(QStringLiteral("Dosya Hatası"),
                                  QStringLiteral("\"%1\" dosyasına yazılamadı.").arg(m_iniPath));
}

void TPLDuzenleF::preview()
{
    // A modal preview over this dialog. It returns when the preview window is closed.
    TRPreviewF window(m_session, prepared(), this);
    window.exec();
}

void TPLDuzenleF::print()
{
    // Sends the prepared document straight to printing without showing the preview.
    TRPreviewF::printDirect(m_session, prepared().document);
}

void TPLDuzenleF::exportList()
{
    // Export works from the rows and shown flags alone. The title, extra columns and page choices
    // of this dialog have no effect on it.
    GridExport::run(m_session, this, PersonnelList::visibleTable(m_rows, m_shown), QString(), false,
                    Spreadsheet::PersonnelListXlsFilter);
}
