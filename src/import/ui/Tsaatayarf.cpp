/*
 * Builds the "Terminal Aktarım Ayarları" window: one DefinitionPage editing terminal types, the
 * rows of SAAT, through TerminalLayoutRules. A type has eight items, each a start and a length in
 * the terminal's line, an entry key and an exit key with three more of each, a default flag, the
 * fetch program path and the transfer file path. items() maps each grid row to a TerminalLayout
 * member, so showLayout and layoutFromFields read and write the same fields by row index. When the
 * window is opened, showEvent selects the default type, and pickFile fills the path fields from a
 * file dialog.
 */
#include "Tsaatayarf.h"

#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/WindowRegistry.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlRecord>

namespace {

// Each run of the command opens a new modal settings window; the import dialog also opens one
// directly.
const WindowRegistration registration(Commands::TerminalSettings, [](Session &session, QWidget *parent) {
    Tsaatayarf window(session, parent);
    window.exec();
});

// Accepts 0 to 99 or an empty text, which reads back as 0.
QLineEdit *twoDigits(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setValidator(new QIntValidator(0, 99, edit));
    edit->setMaxLength(2);
    edit->setMaximumWidth(40);
    return edit;
}

// One character per key field, with no validator.
QLineEdit *keyField(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(1);
    edit->setMaximumWidth(30);
    return edit;
}

} // namespace

TerminalLayoutPage::TerminalLayoutPage(Session &session, QWidget *parent)
    : DefinitionPage(session.dialogs(), AllCommands, parent)
    , m_session(session)
    , m_rules(session.dmod(), session.dialogs())
    , m_name(textField(TerminalLayout::NameLength, false, this))
    , m_entryKey(keyField(this))
    , m_exitKey(keyField(this))
    , m_default(new QCheckBox(QStringLiteral("Varsayılan"), this))
    , m_program(new QLineEdit(this))
    , m_transferFile(new QLineEdit(this))
{
    fieldsLayout()->addRow(QStringLiteral("Saat Tipi"), m_name);

    auto *positions = new QGroupBox(this);
    auto *grid = new QGridLayout(positions);
    grid->addWidget(new QLabel(QStringLiteral("Başlangıç Karekteri"), positions), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kaç Tane"), positions), 0, 2);
    const std::array<QString, ItemCount> labels{QStringLiteral("Personel Kart Numarası"),
                                                QStringLiteral("Yıl"),
                                                QStringLiteral("Ay"),
                                                QStringLiteral("Gün"),
                                                QStringLiteral("Basılan Tuş (Giriş/Çıkış)"),
                                                QStringLiteral("Saat"),
                                                QStringLiteral("Dakika"),
                                                QStringLiteral("Saat Kodu")};
    // Row 0 holds the column headers, so item i goes on grid row i + 1, with its label in column
    // 0.
    for (int row = 0; row < ItemCount; ++row) {
        m_start[row] = twoDigits(positions);
        m_length[row] = twoDigits(positions);
        grid->addWidget(new QLabel(labels[row], positions), row + 1, 0);
        grid->addWidget(m_start[row], row + 1, 1);
        grid->addWidget(m_length[row], row + 1, 2);
    }
    fieldsLayout()->addRow(positions);

    auto *keys = new QGroupBox(QStringLiteral("Giriş Çıkış Tuşları"), this);
    auto *keyGrid = new QGridLayout(keys);
    keyGrid->addWidget(new QLabel(QStringLiteral("Giriş"), keys), 0, 0);
    keyGrid->addWidget(m_entryKey, 0, 1);
    keyGrid->addWidget(new QLabel(QStringLiteral("Çıkış"), keys), 1, 0);
    keyGrid->addWidget(m_exitKey, 1, 1);
    // The three extra keys of each kind sit in columns 2 to 4, beside the main entry and exit
    // keys.
    for (int i = 0; i < 3; ++i) {
        m_moreEntryKeys[i] = keyField(keys);
        m_moreExitKeys[i] = keyField(keys);
        keyGrid->addWidget(m_moreEntryKeys[i], 0, i + 2);
        keyGrid->addWidget(m_moreExitKeys[i], 1, i + 2);
    }
    fieldsLayout()->addRow(keys);
    fieldsLayout()->addRow(m_default);

    // The click handler captures the edit, filter and flag by value, so each "..." button fills
    // its own field.
    const auto pathRow = [this](const QString &label, QLineEdit *edit, const QString &filter,
                                bool installationRelative) {
        auto *row = new QWidget(this);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *pick = new QPushButton(QStringLiteral("..."), row);
        pick->setAutoDefault(false);
        pick->setMaximumWidth(30);
        layout->addWidget(edit);
        layout->addWidget(pick);
        connect(pick, &QPushButton::clicked, this,
                [this, edit, filter, installationRelative] { pickFile(edit, filter, installationRelative); });
        fieldsLayout()->addRow(label, row);
    };
    // Program paths are always stored in full; only the transfer file may be stored relative to
    // the installation.
    pathRow(QStringLiteral("Programın Yolu"), m_program,
            QStringLiteral("Programlar (*.exe *.com *.bat);;Tüm Dosyalar (*)"), false);
    pathRow(QStringLiteral("Aktarım Dosyası"), m_transferFile,
            QStringLiteral("Aktarım Dosyaları (*.txt *.hst);;Tüm Dosyalar (*)"), true);
}

QList<DefinitionPage::GridColumn> TerminalLayoutPage::gridColumns() const
{
    return {
        {TerminalLayoutRules::NameColumn, QStringLiteral("Bilgilerini Görmek istediğiniz  Saati Seçiniz")}};
}

// The order must match the labels array: row 4 ("Basılan Tuş (Giriş/Çıkış)") is layout.key. The
// pointers point into the given layout and are valid only while it lives.
std::array<TerminalLayout::Item *, TerminalLayoutPage::ItemCount>
TerminalLayoutPage::items(TerminalLayout &layout) const
{
    return {&layout.card, &layout.year, &layout.month,  &layout.day,
            &layout.key,  &layout.hour, &layout.minute, &layout.terminal};
}

void TerminalLayoutPage::showLayout(const TerminalLayout &layout)
{
    // items needs a non-const layout, so the positions are read from a local copy.
    TerminalLayout shown = layout;
    const auto positions = items(shown);
    const auto twoDigitText = [](int value) {
        // Two digits with a leading zero: 5 shows as "05", 12 as "12".
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    for (int row = 0; row < ItemCount; ++row) {
        m_start[row]->setText(twoDigitText(positions[row]->start));
        m_length[row]->setText(twoDigitText(positions[row]->length));
    }
    m_name->setText(layout.name);
    m_entryKey->setText(layout.entryKey);
    m_exitKey->setText(layout.exitKey);
    for (int i = 0; i < 3; ++i) {
        m_moreEntryKeys[i]->setText(layout.moreEntryKeys[i]);
        m_moreExitKeys[i]->setText(layout.moreExitKeys[i]);
    }
    m_default->setChecked(layout.isDefault);
    m_program->setText(layout.programPath);
    m_transferFile->setText(layout.transferFile);
}

TerminalLayout TerminalLayoutPage::layoutFromFields() const
{
    TerminalLayout layout;
    const auto positions = items(layout);
    for (int row = 0; row < ItemCount; ++row)
        *positions[row] = {m_start[row]->text().toInt(), m_length[row]->text().toInt()};
    layout.name = m_name->text();
    layout.entryKey = m_entryKey->text();
    layout.exitKey = m_exitKey->text();
    for (int i = 0; i < 3; ++i) {
        layout.moreEntryKeys[i] = m_moreEntryKeys[i]->text();
        layout.moreExitKeys[i] = m_moreExitKeys[i]->text();
    }
    layout.isDefault = m_default->isChecked();
    layout.programPath = m_program->text();
    layout.transferFile = m_transferFile->text();
    return layout;
}

void TerminalLayoutPage::loadRecord(const QSqlRecord &record)
{
    showLayout(TerminalLayoutRules::Entry::fromRecord(record));
}

void TerminalLayoutPage::clearFields()
{
    for (int row = 0; row < ItemCount; ++row) {
        m_start[row]->clear();
        m_length[row]->clear();
    }
    for (QLineEdit *edit : {m_name, m_entryKey, m_exitKey, m_program, m_transferFile})
        edit->clear();
    for (int i = 0; i < 3; ++i) {
        m_moreEntryKeys[i]->clear();
        m_moreExitKeys[i]->clear();
    }
    m_default->setChecked(false);
}

void TerminalLayoutPage::storeFields()
{
    // Replaces the whole entry, so the rules see exactly the values on screen.
    m_rules.entry = layoutFromFields();
}

QWidget *TerminalLayoutPage::firstField() const
{
    return m_name;
}

void TerminalLayoutPage::beginNewEntry()
{
    // Starts from the fields as they are, so anything setNewTypeDefaults does not set keeps its
    // current value.
    TerminalLayout layout = layoutFromFields();
    layout.setNewTypeDefaults();
    showLayout(layout);
}

void TerminalLayoutPage::focusField(int field)
{
    switch (field) {
    case TerminalLayoutRules::ProgramField:
        m_program->setFocus();
        break;
    case TerminalLayoutRules::TransferFileField:
        m_transferFile->setFocus();
        break;
    default:
        m_name->setFocus();
    }
}

void TerminalLayoutPage::showEvent(QShowEvent *event)
{
    // The base handler runs first, before the default row is selected.
    DefinitionPage::showEvent(event);
    // Opening shows the default type.
    if (!event->spontaneous()) {
        // The first default row wins; if no row is marked default, the current row stays as it is.
        for (int row = 0; row < rowsModel()->rowCount(); ++row) {
            if (TerminalLayoutRules::Entry::fromRecord(rowsModel()->record(row)).isDefault) {
                setCurrentRow(row);
                break;
            }
        }
    }
}

void TerminalLayoutPage::pickFile(QLineEdit *edit, const QString &filter, bool installationRelative)
{
    const QString home = m_session.settings().home();
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), home, filter);
    if (chosen.isEmpty())
        return;
    // A terminal file inside the installation folder is kept relative, so it moves with the installation
    // (and fits the column); the import reads it from there.
    const QString relative = QDir(home).relativeFilePath(chosen);
    const bool inside = installationRelative && !relative.startsWith(QLatin1String(".."));
    // Only a path kept in full is turned to native separators; a relative one stays as QDir
    // returns it.
    edit->setText(inside ? relative : QDir::toNativeSeparators(chosen));
}

Tsaatayarf::Tsaatayarf(Session &session, QWidget *parent)
    : DefinitionWindow(QStringLiteral("Terminal Aktarım Ayarları"), parent)
{
    // The window holds this one page, built from the session.
    addPage(new TerminalLayoutPage(session, this));
}
