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

    auto *titleGroup = new QGroupBox(QStringLiteral(" Rapor Başlığı "), this);
    titleBox = new QComboBox(titleGroup);
    titleBox->setObjectName(QStringLiteral("titleBox"));
    titleBox->setEditable(true);
    titleBox->addItems(titles());
    titleBox->setMinimumWidth(260);
    fontBox = new QFontComboBox(titleGroup);
    fontSize = new QSpinBox(titleGroup);
    fontSize->setRange(6, 48);
    fontColorButton = new QPushButton(QStringLiteral("Yazı Rengi"), titleGroup);
    backColorButton = new QPushButton(QStringLiteral("Zemin Rengi"), titleGroup);
    auto *titleLayout = new QGridLayout(titleGroup);
    titleLayout->addWidget(titleBox, 0, 0, 1, 4);
    titleLayout->addWidget(new QLabel(QStringLiteral("Yazı Tipi"), titleGroup), 1, 0);
    titleLayout->addWidget(fontBox, 1, 1);
    titleLayout->addWidget(new QLabel(QStringLiteral("Boyut"), titleGroup), 1, 2);
    titleLayout->addWidget(fontSize, 1, 3);
    titleLayout->addWidget(fontColorButton, 2, 0, 1, 2);
    titleLayout->addWidget(backColorButton, 2, 2, 1, 2);
    connect(fontColorButton, &QPushButton::clicked, this, [this] {
        const QColor color = QColorDialog::getColor(windowsColor(m_fontColor), this);
        if (color.isValid())
            m_fontColor = windowsColorValue(color);
        showColors();
    });
    connect(backColorButton, &QPushButton::clicked, this, [this] {
        const QColor color = QColorDialog::getColor(windowsColor(m_backColor), this);
        if (color.isValid())
            m_backColor = windowsColorValue(color);
        showColors();
    });

    auto *columnsGroup = new QGroupBox(QStringLiteral(" Gösterilecek Alanlar "), this);
    auto *grid = new QGridLayout(columnsGroup);
    grid->addWidget(new QLabel(QStringLiteral("Alan"), columnsGroup), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Başlangıç"), columnsGroup), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Genişlik"), columnsGroup), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Hizalama"), columnsGroup), 0, 4);
    QStringList itemNames;
    for (const Item &item : items())
        itemNames << QString::fromUtf8(item.caption);
    for (int i = 0; i < 10; ++i) {
        ColumnRow &row = columnRows[i];
        row.checked = new QCheckBox(QStringLiteral("Alan %1").arg(i + 1), columnsGroup);
        row.checked->setObjectName(QStringLiteral("checked%1").arg(i + 1));
        row.item = new QComboBox(columnsGroup);
        row.item->addItems(itemNames);
        row.left = new QSpinBox(columnsGroup);
        row.left->setRange(0, 2000);
        row.width = new QSpinBox(columnsGroup);
        row.width->setRange(0, 2000);
        row.alignment = new QComboBox(columnsGroup);
        row.alignment->addItems(alignmentNames());
        grid->addWidget(row.checked, i + 1, 0);
        grid->addWidget(row.item, i + 1, 1);
        grid->addWidget(row.left, i + 1, 2);
        grid->addWidget(row.width, i + 1, 3);
        grid->addWidget(row.alignment, i + 1, 4);
        connect(row.checked, &QCheckBox::toggled, this, [this, i] { checkRow(i); });
    }

    auto *pageGroup = new QGroupBox(QStringLiteral(" Sayfa Şekli "), this);
    portraitButton = new QRadioButton(QStringLiteral("Dikey"), pageGroup);
    landscapeButton = new QRadioButton(QStringLiteral("Yatay"), pageGroup);
    auto *pageLayout = new QVBoxLayout(pageGroup);
    pageLayout->addWidget(portraitButton);
    pageLayout->addWidget(landscapeButton);
    rowLines = new QCheckBox(QStringLiteral("Satır Çizgileri"), this);
    colLines = new QCheckBox(QStringLiteral("Kolon Çizgileri"), this);
    auto *linesLayout = new QVBoxLayout;
    linesLayout->addWidget(rowLines);
    linesLayout->addWidget(colLines);
    linesLayout->addStretch();

    auto *side = new QVBoxLayout;
    side->addWidget(titleGroup);
    side->addWidget(pageGroup);
    side->addLayout(linesLayout);
    side->addStretch();

    auto *body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(columnsGroup, 1);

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

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(commands);

    const ListSettings saved = load(m_iniPath);
    m_captions = saved.captions;
    showSettings(saved);
}

void TPLDuzenleF::showColors()
{
    const auto paint = [](QPushButton *button, int value) {
        QPixmap swatch(16, 16);
        swatch.fill(windowsColor(value));
        button->setIcon(QIcon(swatch));
    };
    paint(fontColorButton, m_fontColor);
    paint(backColorButton, m_backColor);
}

void TPLDuzenleF::showSettings(const ListSettings &s)
{
    titleBox->setCurrentText(s.caption);
    fontBox->setCurrentFont(QFont(s.fontName));
    fontSize->setValue(s.captionFontSize);
    m_fontColor = s.captionFontColor;
    m_backColor = s.captionBackColor;
    showColors();
    (s.portrait ? portraitButton : landscapeButton)->setChecked(true);
    rowLines->setChecked(s.rowLine);
    colLines->setChecked(s.colLine);
    for (int i = 0; i < 10; ++i) {
        const ExtraColumn &c = s.columns[i];
        ColumnRow &row = columnRows[i];
        const QSignalBlocker blocker(row.checked);
        row.checked->setChecked(c.checked);
        row.item->setCurrentIndex(c.item);
        row.left->setValue(c.left);
        row.width->setValue(c.width);
        row.alignment->setCurrentIndex(c.alignment);
        checkRow(i);
    }
}

// A row that is switched on gets a place after the columns before it; one switched off is emptied.
void TPLDuzenleF::checkRow(int index)
{
    ColumnRow &row = columnRows[index];
    const bool on = row.checked->isChecked();
    for (QWidget *field : {static_cast<QWidget *>(row.item), static_cast<QWidget *>(row.left),
                           static_cast<QWidget *>(row.width), static_cast<QWidget *>(row.alignment)})
        field->setEnabled(on);
    if (!on)
        return;
    if (row.item->currentIndex() < 0)
        row.item->setCurrentIndex(0);
    if (row.alignment->currentIndex() < 0)
        row.alignment->setCurrentIndex(Left);
    if (row.width->value() == 0) {
        int next = NameLeft + NameWidth;
        for (int i = 0; i < 10; ++i)
            if (i != index && columnRows[i].checked->isChecked())
                next = std::max(next, columnRows[i].left->value() + columnRows[i].width->value());
        row.left->setValue(next);
        row.width->setValue(100);
    }
}

ListSettings TPLDuzenleF::settings() const
{
    ListSettings s;
    s.caption = titleBox->currentText();
    s.fontName = fontBox->currentFont().family();
    s.captionFontSize = fontSize->value();
    s.captionFontColor = m_fontColor;
    s.captionBackColor = m_backColor;
    s.portrait = portraitButton->isChecked();
    s.rowLine = rowLines->isChecked();
    s.colLine = colLines->isChecked();
    for (int i = 0; i < 10; ++i) {
        const ColumnRow &row = columnRows[i];
        ExtraColumn &c = s.columns[i];
        c.checked = row.checked->isChecked();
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
    return PersonnelListPrint::prepare(m_rows, settings(), m_grouping);
}

void TPLDuzenleF::saveSettings()
{
    if (!save(m_iniPath, settings()))
        m_session.dialogs().error(QStringLiteral("Dosya Hatası"),
                                  QStringLiteral("\"%1\" dosyasına yazılamadı.").arg(m_iniPath));
}

void TPLDuzenleF::preview()
{
    TRPreviewF window(m_session, prepared(), this);
    window.exec();
}

void TPLDuzenleF::print()
{
    TRPreviewF::printDirect(m_session, prepared().document);
}

void TPLDuzenleF::exportList()
{
    GridExport::run(m_session, this, PersonnelList::visibleTable(m_rows, m_shown), QString(), false,
                    Spreadsheet::PersonnelListXlsFilter);
}
