#include "TestInstallation.h"

#include "attendance/DailyComputation.h"
#include "attendance/PeriodComputation.h"
#include "shell/ui/Fields.h"
#include "shell/ui/MainMenu.h"
#include "shell/ui/WindowRegistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QHeaderView>
#include <QAbstractButton>
#include <QMainWindow>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// Letters whose marks stand above the capital height or below the base line.
const QString TurkishCapitals = QStringLiteral("ÖÜİŞÇĞ");

// Whole rows of a list or grid: the marks of Turkish capitals must fit inside the row.
void checkRows(const QAbstractItemView &view, const QString &where, QStringList &faults)
{
    const QModelIndex first = view.model()->index(0, 0);
    const int rowHeight = view.visualRect(first).height();
    const int inkHeight = view.fontMetrics().boundingRect(TurkishCapitals).height();
    if (rowHeight < inkHeight + 2)
        faults << QStringLiteral("%1: rows of %2 px, Turkish capitals need %3 px")
                      .arg(where)
                      .arg(rowHeight)
                      .arg(inkHeight + 2);
}

// Every caption of a grid's header is shown whole.
void checkHeader(const QTableView &grid, const QString &where, QStringList &faults)
{
    const QHeaderView *header = grid.horizontalHeader();
    if (header->isHidden())
        return;
    for (int section = 0; section < header->count(); ++section) {
        const QString caption = grid.model()->headerData(section, Qt::Horizontal).toString();
        if (header->isSectionHidden(section) || caption.isEmpty())
            continue;
        const int needed = header->fontMetrics().horizontalAdvance(caption);
        if (header->sectionSize(section) < needed)
            faults << QStringLiteral("%1: column \"%2\" is %3 px wide, its caption %4 px")
                          .arg(where, caption)
                          .arg(header->sectionSize(section))
                          .arg(needed);
    }
}

// Clicks the first and the last row with the mouse, then moves down by key, in every list and grid shown.
void chooseRows(QWidget &page, const QString &where, QStringList &faults)
{
    const QList<QAbstractItemView *> views = page.findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views) {
        if (qobject_cast<QHeaderView *>(view) || !view->isVisible() || !view->model() ||
            view->model()->rowCount() == 0)
            continue;
        const QString name = where + QLatin1Char('/') + view->metaObject()->className();
        checkRows(*view, name, faults);
        if (auto *grid = qobject_cast<QTableView *>(view))
            checkHeader(*grid, name, faults);
        for (const int row : {0, view->model()->rowCount() - 1}) {
            const QRect rect = view->visualRect(view->model()->index(row, 0));
            if (rect.isValid() && view->viewport()->rect().contains(rect.center()))
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        }
        QTest::keyClick(view, Qt::Key_Down);
    }
}

// Every page of every tab set of the window, nested ones included.
void visitPages(QWidget &window, const QString &where, QStringList &faults)
{
    chooseRows(window, where, faults);
    const QList<QTabWidget *> tabSets = window.findChildren<QTabWidget *>();
    for (QTabWidget *tabs : tabSets) {
        for (int page = 0; page < tabs->count(); ++page) {
            if (!tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            chooseRows(*tabs->widget(page), where + QLatin1Char('/') + tabs->tabText(page), faults);
        }
        tabs->setCurrentIndex(0);
    }
}

// Commands that wait for something the visit does not do (a changed field, new-entry mode, a record in a
// list that starts empty); every other button and menu item of a window must be usable once its rows are
// shown.
bool waitsForState(const QString &text)
{
    static const QStringList texts{QStringLiteral("K&aydet"), QStringLiteral("&Kaydet"),
                                   QStringLiteral("Kaydet"),  QStringLiteral("İptal"),
                                   QStringLiteral("&İptal"),  QStringLiteral("Vazgeç"),
                                   QStringLiteral("&Vazgeç"), QStringLiteral("Sil"),
                                   QStringLiteral("Değiştir"), QStringLiteral("Listedeki Kayıtları Sil")};
    return texts.contains(text);
}

// Buttons and menu items of the window that are disabled although nothing about the window's state
// explains it: a command left without the window or the work it should open.
void checkCommands(QWidget &window, const QString &where, QStringList &faults)
{
    const QList<QAbstractButton *> buttons = window.findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons) {
        if (button->isVisibleTo(&window) && !button->isEnabled() && !button->text().isEmpty() &&
            !waitsForState(button->text()) && button->parentWidget()->isEnabled())
            faults << QStringLiteral("%1: button \"%2\" is disabled").arg(where, button->text());
    }
    const QList<QMenu *> menus = window.findChildren<QMenu *>();
    for (const QMenu *menu : menus) {
        const QList<QAction *> actions = menu->actions();
        for (const QAction *action : actions) {
            if (!action->isSeparator() && !action->isEnabled() && !waitsForState(action->text()))
                faults << QStringLiteral("%1: menu item \"%2\" is disabled").arg(where, action->text());
        }
    }
}

} // namespace

// Opens every window the main menu can reach on a demo installation with computed results, the way the menu
// opens it; visits every page and tab, chooses rows with the mouse and the keys, and closes it again. None
// may crash or hang, and none may cut Turkish letters or captions. Dialogs that a window opens from a chosen
// row are dismissed as they appear.
class AllWindowsTest : public QObject
{
    Q_OBJECT

    TestInstallation *install = nullptr;

private slots:
    void initTestCase()
    {
        // The program's own style, as the program starts it.
        Fields::installRowHeights(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        install = new TestInstallation(true);
        QVERIFY2(install->ok(), qPrintable(install->error()));
        // Daily rows and last month's wage rows, so that the review, payroll and personnel pages have rows.
        const QDate today = QDate::currentDate();
        const QDate month(today.year(), today.month(), 1);
        QVERIFY(DailyComputation(install->dmod).run({month.addMonths(-1), today, {}, {}, {}}).succeeded());
        QVERIFY(PeriodComputation(install->dmod)
                    .run({month.addMonths(-1), month.addDays(-1), {}, {}, {}})
                    .succeeded());
    }
    void cleanupTestCase() { delete install; }

    // Every command of the main menu either is the main window's own or opens a registered window.
    void everyMenuCommandHasAWindow()
    {
        QStringList missing;
        for (const MainMenu::Item &item : MainMenu::items()) {
            if (!MainMenu::isOwn(item.command) && !windowOpeners().contains(item.command))
                missing << item.menu + QStringLiteral(" / ") + item.text;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void everyRegisteredWindow_data()
    {
        QTest::addColumn<QString>("command");
        const QStringList commands = windowOpeners().keys();
        for (const QString &command : commands)
            QTest::newRow(qPrintable(command)) << command;
    }
    void everyRegisteredWindow()
    {
        QFETCH(QString, command);
        QMainWindow main;
        main.show();
        QStringList faults;
        QWidget *window = nullptr;
        QTimer visit;
        QObject::connect(&visit, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // A window that first asks for a file or a choice gets the first file offered and the
            // proposed choice.
            if (!window) {
                if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                    const QStringList offered = QDir(files->directory()).entryList(files->nameFilters(), QDir::Files,
                                                                                   QDir::Name);
                    if (!offered.isEmpty()) {
                        files->selectFile(files->directory().filePath(offered.constFirst()));
                        static_cast<QDialog *>(files)->accept();
                    } else {
                        files->reject();
                    }
                    return;
                }
                if (auto *input = qobject_cast<QInputDialog *>(modal)) {
                    input->accept();
                    return;
                }
            }
            if (window) {
                // Opened from the window while it is visited.
                if (modal != window) {
                    if (auto *dialog = qobject_cast<QDialog *>(modal))
                        dialog->reject();
                    else
                        modal->close();
                }
                return;
            }
            window = modal;
            visitPages(*window, command, faults);
            checkCommands(*window, command, faults);
            window->close();
        });
        visit.start(20);

        windowOpeners().value(command)(install->session, &main);
        QApplication::processEvents();
        const QWidgetList after = QApplication::topLevelWidgets();
        for (QWidget *widget : after) {
            if (widget != &main && widget->isVisible())
                widget->close();
        }
        QApplication::processEvents();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(install->dmod.database().isOpen());
    }
};

QTEST_MAIN(AllWindowsTest)
#include "tst_allwindows.moc"
