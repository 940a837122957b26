/*
 * Runs the import of the terminal's punch file for the chosen terminal type. The chosen
 * TerminalLayout decides the transfer file and the fetch program; runImport collects the inputs,
 * calls TerminalImport::run and takes a progress callback for each line, buffering errors and
 * imported lines and flushing them to the error table, list, counters and progress bar whenever
 * WindowKit::PaintPace reports that a paint is due. While the run goes on, setRunning disables the
 * controls and done refuses to close the dialog; closing otherwise saves the tolerance setting.
 * The settings button opens Tsaatayarf and reloads the types afterwards.
 */
#include "Taktarf.h"

#include "Tsaatayarf.h"
#include "shell/DefinitionRules.h"
#include "shell/Dialogs.h"
#include "shell/Platform.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/Desktop.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/TDmod.h"
#include "widgets/WindowKit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Each run of the command opens a new modal import dialog.
const WindowRegistration registration(Commands::TerminalImport, [](Session &session, QWidget *parent) {
    Taktarf window(session, parent);
    window.exec();
});

QPushButton *commandButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    // In a QDialog push buttons are auto-default, so Enter in the tolerance field could press one;
    // with every button set false, Enter presses none.
    button->setAutoDefault(false);
    return button;
}

} // namespace

Taktarf::Taktarf(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_type(new QComboBox(this))
    , m_fileName(new QLabel(this))
    , m_tolerance(new QLineEdit(this))
    , m_loadedDate(new QLabel(this))
    , m_errors(new QTableWidget(0, 3, this))
    , m_imported(new QListWidget(this))
    , m_progress(new QProgressBar(this))
    , m_fetch(commandButton(QStringLiteral("Bilgi AKTAR"), this))
    , m_run(commandButton(QStringLiteral("Programa KAYDET"), this))
    , m_openFile(commandButton(QStringLiteral("Bilgilerin Aktarilacagi Dosyayi Aç"), this))
    , m_openErrors(commandButton(QStringLiteral("Hatali Kayitlar Dosyasini Aç"), this))
    , m_settings(commandButton(QStringLiteral("Saat Aktarim Ayarlari"), this))
    , m_help(commandButton(QStringLiteral("&Yardım"), this))
    , m_close(commandButton(QStringLiteral("Kapa&t"), this))
{
    setWindowTitle(QStringLiteral("Terminalden Gelen Bilgileri Aktar"));
    // Together with the length limit this allows 0 to 99; an empty text reads as 0 in runImport
    // and done.
    m_tolerance->setValidator(new QIntValidator(0, 99, m_tolerance));
    m_tolerance->setMaxLength(2);
    m_tolerance->setMaximumWidth(40);
    m_fileName->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *inputs = new QFormLayout;
    inputs->addRow(QStringLiteral("Aktarma Isleminde Kullanilacak Saat"), m_type);
    inputs->addRow(QStringLiteral("Dosya Adi"), m_fileName);
    inputs->addRow(QStringLiteral("Tolerans"), m_tolerance);
    inputs->addRow(QStringLiteral("En son Aktarma Tarihi ve Saati"), m_loadedDate);

    auto *counters = new QGroupBox(this);
    auto *counterGrid = new QGridLayout(counters);
    const std::array<QString, 6> counterLabels{
        QStringLiteral("Aktarilan Kayit Sayisi"), QStringLiteral("Tanimsiz Kart Sayisi"),
        QStringLiteral("Geçersiz Tarih ve Saat"), QStringLiteral("Tekrar Eden Kart"),
        QStringLiteral("Geçersiz Terminal"),      QStringLiteral("Geçersiz Mazeret Karti")};
    for (int i = 0; i < 6; ++i) {
        m_counters[i] = new QLabel(QStringLiteral("0"), counters);
        m_counters[i]->setObjectName(QStringLiteral("counter%1").arg(i));
        // Two counters per grid row, each as a label and value pair: i = 3 lands on row 1, label
        // in column 2, value in column 3.
        counterGrid->addWidget(new QLabel(counterLabels[i], counters), i / 2, (i % 2) * 2);
        counterGrid->addWidget(m_counters[i], i / 2, (i % 2) * 2 + 1);
    }

    m_errors->setHorizontalHeaderLabels(
        {QStringLiteral("Hatali Kayit"), QStringLiteral("Hatanin Sebebi"), QStringLiteral("Hatali Bilgi")});
    m_errors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_errors->setObjectName(QStringLiteral("errors"));
    m_errors->verticalHeader()->hide();
    m_errors->horizontalHeader()->setStretchLastSection(true);
    // A rejected line is read as a whole: one row per line, never wrapped and cut.
    m_errors->setWordWrap(false);
    // Every imported line joins the list while the run goes on, and the list is laid out at each paint: rows
    // of one height keep that layout from measuring every line again, which made a long file's run slow down
    // as the list grew.
    m_imported->setUniformItemSizes(true);
    m_imported->setObjectName(QStringLiteral("imported"));
    auto *lists = new QHBoxLayout;
    lists->addWidget(m_errors, 3);
    lists->addWidget(m_imported, 2);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_fetch, m_run, m_openFile, m_openErrors, m_settings, m_help})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(counters);
    layout->addLayout(lists);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    // activated fires only on a user choice, so the setCurrentIndex calls in loadTypes do not
    // reload the layout a second time.
    connect(m_type, &QComboBox::activated, this, [this] { chooseType(m_type->currentText()); });
    // The fetch program is set per terminal type in the terminal settings window.
    connect(m_fetch, &QPushButton::clicked, this, [this] {
        // With no terminal type chosen, an empty path is passed, together with the text naming
        // where the path is set.
        Platform::startConfigured(m_session.dialogs(), m_layout ? m_layout->programPath : QString(),
                                  QStringLiteral("Saat Aktarim Ayarlari penceresi, Programın Yolu alanı"));
    });
    connect(m_run, &QPushButton::clicked, this, &Taktarf::runImport);
    connect(m_openFile, &QPushButton::clicked, this, [this] { openInEditor(m_file); });
    connect(m_openErrors, &QPushButton::clicked, this, [this] {
        openInEditor(
            TerminalImport::monthlyErrorFile(m_session.settings().tempFolder(), QDate::currentDate()));
    });
    connect(m_settings, &QPushButton::clicked, this, &Taktarf::openSettings);
    connect(m_help, &QPushButton::clicked, this,
            [this] { Desktop::showHelp(this, m_session.settings().home(), Platform::HelpImport); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    // Only administrators can open the terminal settings; setRunning keeps this rule.
    m_settings->setEnabled(m_session.isAdmin());
    // The saved tolerance is shown zero-padded: 5 becomes "05", and text that is not a number
    // becomes "00".
    m_tolerance->setText(
        QStringLiteral("%1").arg(m_session.settings().tolerance().toInt(), 2, 10, QLatin1Char('0')));
    m_loadedDate->setText(m_session.settings().loadedDate());
    loadTypes();
    // Starts with zeroed counters, empty lists and an empty bar.
    clearRun();
}

void Taktarf::loadTypes()
{
    // Everything is reset before the query, so after a database error no type, layout or file
    // remains from earlier.
    m_type->clear();
    m_layout.reset();
    m_file.clear();
    try {
        m_type->addItems(TerminalLayouts::names(m_session.dmod()));
        m_layout = TerminalLayouts::defaultLayout(m_session.dmod());
    } catch (const DbError &failure) {
        showDatabaseError(m_session.dialogs(), failure.message());
    }
    // With no default type, or a default whose name is not in the list, findText or the -1 leaves
    // nothing selected.
    m_type->setCurrentIndex(m_layout ? m_type->findText(m_layout->name) : -1);
    if (m_layout)
        m_file = m_session.settings().resolvePath(m_layout->transferFile);
    m_fileName->setText(m_file);
}

void Taktarf::chooseType(const QString &name)
{
    try {
        // On a database error the previous layout and file are kept; a name that finds no layout
        // leaves both empty.
        m_layout = TerminalLayouts::find(m_session.dmod(), name);
    } catch (const DbError &failure) {
        showDatabaseError(m_session.dialogs(), failure.message());
        return;
    }
    m_file = m_layout ? m_session.settings().resolvePath(m_layout->transferFile) : QString();
    m_fileName->setText(m_file);
}

void Taktarf::showCounters(const ImportCounters &counters)
{
    // The order must match counterLabels in the constructor, because both are indexed by the same
    // i.
    const std::array<int, 6> values{counters.imported, counters.undefinedCard,   counters.invalidDateTime,
                                    counters.repeated, counters.invalidTerminal, counters.invalidSpecialCard};
    for (int i = 0; i < 6; ++i)
        m_counters[i]->setText(QString::number(values[i]));
}

void Taktarf::clearRun()
{
    showCounters({});
    m_errors->setRowCount(0);
    m_imported->clear();
    m_progress->setValue(0);
}

void Taktarf::setRunning(bool running)
{
    // done reads this flag to keep the dialog open during a run.
    m_running = running;
    // The run holds the database transaction: nothing else may reach the database until it ends.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_type, m_tolerance, m_fetch, m_run, m_openFile,
                                                            m_openErrors, m_help, m_close})
        widget->setEnabled(!running);
    // Administrators get the settings button back after a run, other users never do.
    m_settings->setEnabled(!running && m_session.isAdmin());
}

void Taktarf::runImport()
{
    Dialogs &dialogs = m_session.dialogs();
    TerminalImportInput input;
    input.layout = m_layout;
    input.filePath = m_file;
    // An empty tolerance field gives 0.
    input.tolerance = m_tolerance->text().toInt();
    input.keyOption = m_session.settings().importKey();

    // Clears the previous run's output, so the lists and counters show only this run.
    clearRun();
    setRunning(true);
    // The run reports every line: what it reports reaches the window a paint at a time.
    QList<ImportError> newErrors;
    QStringList newImported;
    int linesDone = 0;
    int lineCount = 0;
    // Appends the buffered errors below the existing rows and then empties both buffers, so each
    // line is added once however many flushes follow.
    const auto showProgress = [&](const ImportCounters &counters) {
        int row = m_errors->rowCount();
        m_errors->setRowCount(row + int(newErrors.size()));
        for (const ImportError &error : std::as_const(newErrors)) {
            m_errors->setItem(row, 0, new QTableWidgetItem(error.line));
            m_errors->setItem(row, 1, new QTableWidgetItem(error.reason));
            m_errors->setItem(row, 2, new QTableWidgetItem(error.item));
            ++row;
        }
        newErrors.clear();
        m_imported->addItems(newImported);
        newImported.clear();
        if (lineCount > 0) { // a bar without a maximum turns into a busy indicator
            // For example, 250 of 1000 lines done shows the bar at 25%.
            m_progress->setMaximum(lineCount);
            m_progress->setValue(linesDone);
        }
        showCounters(counters);
    };
    WindowKit::PaintPace pace;
    const TerminalImportResult result =
        TerminalImport(m_session).run(input, [&](const TerminalImportProgress &step) {
            linesDone = step.line;
            lineCount = step.lineCount;
            if (step.error)
                newErrors << *step.error;
            if (step.imported)
                newImported << *step.imported;
            // Between flushes the lines only build up in the buffers; processEvents lets the
            // window repaint, and any attempt to close during the run reaches done, which ignores
            // it.
            if (pace.due()) {
                showProgress(*step.counters);
                QCoreApplication::processEvents();
            }
        });
    // A last flush with the final counters shows whatever was buffered after the last paint.
    showProgress(result.counters);
    setRunning(false);
    // The columns are sized once, after all rows exist, not during the run.
    m_errors->resizeColumnToContents(0);
    m_errors->resizeColumnToContents(1);

    using Outcome = TerminalImportResult::Outcome;
    // After a database error the counters and lists are cleared, so none of that run's output
    // stays on screen; its messages follow below.
    if (result.outcome == Outcome::DatabaseError)
        clearRun();
    if (!result.messageText.isEmpty())
        dialogs.error(result.messageTitle, result.messageText);
    for (const QString &problem : result.problems)
        dialogs.error(QStringLiteral("Dosya Hatası"), problem);
    // A run over a file without punch lines changes nothing; without a word it looks like a failed import.
    if (result.outcome == Outcome::Done && result.counters.imported == 0 && result.counters.errorSum() == 0)
        dialogs.information(QStringLiteral("İşlem Sonucu"),
                            QLatin1Char('"') + input.filePath +
                                QStringLiteral("\" isimli dosyada aktarılacak satır yok; dosya boş. Önce "
                                               "\"Bilgi AKTAR\" ile terminaldeki bilgileri alınız."));
    // The picked file replaces m_file only for this dialog; choosing a type or reloading the types
    // resolves the type's stored file again.
    if (result.outcome == Outcome::FileMissing) {
        const QString chosen = QFileDialog::getOpenFileName(
            this, QString(), m_session.settings().home(),
            QStringLiteral("Metin Dosyaları (*.txt);;Veri Dosyaları (*.dat);;Aktarım Dosyaları (*.hst)"));
        if (!chosen.isEmpty()) {
            m_file = chosen;
            m_fileName->setText(m_file);
        }
    }
    // The last import date is read from the settings again after every run, whatever its outcome.
    m_loadedDate->setText(m_session.settings().loadedDate());
}

void Taktarf::openInEditor(const QString &path)
{
    // The editor comes from the settings; the key tells where it is configured.
    Platform::startConfigured(m_session.dialogs(), m_session.settings().editor(),
                              Platform::settingsKey(QStringLiteral("Tools"), QStringLiteral("Editor")),
                              {path});
}

void Taktarf::openSettings()
{
    Tsaatayarf window(m_session, this);
    window.exec();
    // Types may have been added, renamed or deleted in the settings window, so the list, layout
    // and file are reloaded from the database.
    loadTypes();
}

void Taktarf::done(int result)
{
    // Refusing here keeps the dialog open while the run holds the database; this covers Escape,
    // the window's close button and Kapa&t alike.
    if (m_running)
        return;
    // Saved back in the same two-digit form it was shown in.
    m_session.settings().setTolerance(
        QStringLiteral("%1").arg(m_tolerance->text().toInt(), 2, 10, QLatin1Char('0')));
    m_session.settings().save();
    QDialog::done(result);
}
