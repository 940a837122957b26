/*
 * Checks the attendance views against real computed data rather than fixtures. initTestCase
 * imports the demo terminal file and runs the daily computation over exactly the imported date
 * range. It then keeps one card and day that every view test opens: the timeline panel, the review
 * window, the month calendar and the home screen. Each test checks the model the widget paints
 * from, then grabs the widget and counts coloured pixels with inkOf to see that something was
 * drawn. The overtime test instead feeds the home screen hand-made HomeData, so its expected
 * labels do not depend on the import.
 */
#include "TestInstallation.h"

#include "attendance/DailyComputation.h"
#include "attendance/ui/TDegeF.h"
#include "import/ImportDemo.h"
#include "import/TerminalImport.h"
#include "shell/ui/HomeScreenView.h"
#include "widgets/DayTimelineView.h"
#include "widgets/DayViews.h"
#include "widgets/MonthCalendarView.h"
#include "widgets/WindowKit.h"

#include <QBarCategoryAxis>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <algorithm>

// Every picture of the attendance drawn offscreen on the demo installation, after its terminal file is
// imported and its days computed: each view must show the data it is given, not just open.
class DayViewsTest : public QObject
{
    Q_OBJECT

    TestInstallation *install = nullptr;
    // Set once in initTestCase and read by every test that shows a day.
    QString m_card;
    QDate m_day;

    // Pixels of the image that are neither white nor the window's background.
    static int inkOf(const QImage &image, const QRect &area)
    {
        // Counts pixels whose HSV saturation is above 60 of 255, so white, greys and black are all
        // skipped whatever their lightness. The loops include the area's bottom and right edges,
        // which QRect places at top + height - 1 and left + width - 1.
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.saturation() > 60)
                    ++ink;
            }
        }
        return ink;
    }

private slots:
    void initTestCase()
    {
        install = new TestInstallation(true);
        QVERIFY2(install->ok(), qPrintable(install->error()));
        TerminalImportInput input;
        input.layout = ImportDemo::standardLayout();
        input.filePath = QDir(install->home()).filePath(ImportDemo::StandardFile);
        const TerminalImportResult imported = TerminalImport(install->session).run(input);
        QVERIFY2(imported.wasRun(), qPrintable(imported.messageText));
        // The computation below covers exactly the first to the last punch date imported.
        QSqlQuery range = install->dmod.exec(QStringLiteral("SELECT MIN(GTARIH), MAX(GTARIH) FROM GIRCIK"));
        QVERIFY(range.next());
        const DailyRunResult run =
            DailyComputation(install->dmod)
                .run({range.value(0).toDate(), range.value(1).toDate(), QString(), QString(), {}});
        QVERIFY2(run.succeeded(), qPrintable(run.errorText));
        // A worked weekday with both an entry and an exit.
        QSqlQuery day =
            install->dmod.exec(QStringLiteral("SELECT FIRST 1 PKNO, TARIH FROM PUANTAJ WHERE GIRCIK = 1 AND "
                                              "GIRIS <> '' AND CIKIS <> '' ORDER BY TARIH, PKNO"));
        QVERIFY(day.next());
        // ORDER BY TARIH, PKNO makes the chosen card and day the same on every run.
        m_card = day.value(0).toString();
        m_day = day.value(1).toDate();
    }
    void cleanupTestCase() { delete install; }

    void timelineShowsTheDay()
    {
        DayTimelinePanel panel(install->session);
        auto *view = namedChild<DayTimelineView>(&panel, "view");
        panel.resize(900, 140);
        panel.show();
        panel.showDay(m_card, m_day);
        const DayTimeline &timeline = view->timeline();
        QVERIFY(namedChild<QLabel>(&panel, "caption")->text().contains(m_card));
        const auto work =
            std::find_if(timeline.parts.cbegin(), timeline.parts.cend(),
                         [](const TimelinePart &part) { return part.kind == TimelinePart::Kind::Work; });
        QVERIFY(work != timeline.parts.cend());
        const int punches =
            int(std::count_if(timeline.parts.cbegin(), timeline.parts.cend(), [](const TimelinePart &part) {
                return part.kind == TimelinePart::Kind::Punch;
            }));
        // Punches come in pairs, at least one entry and one exit.
        QCOMPARE(punches % 2, 0);
        QVERIFY(punches >= 2);

        // The work band is drawn in its field's colour where the view says it is, and hovering it names it.
        const QImage image = view->grab().toImage();
        const int index = int(work - timeline.parts.cbegin());
        int found = -1;
        // Scans along y = 43, five pixels into the 26-pixel strip that the ink check covers, until
        // partAt returns the work part's index. If no x matches, found ends as the last column's
        // answer and the comparison fails.
        for (int x = 0; x < view->width() && found != index; ++x)
            found = view->partAt(QPoint(x, 18 + 16 + 4 + 5));
        QCOMPARE(found, index);
        QVERIFY(inkOf(image, QRect(0, 18 + 16 + 4, image.width(), 26)) > 100);
        // The tooltip is rich text, so the part's explanation appears HTML-escaped.
        QVERIFY(view->toolTipOf(index).contains(QStringLiteral("Normal Çalışma")));
        QVERIFY(view->toolTipOf(index).contains(work->explanation.toHtmlEscaped()));
    }

    void reviewFollowsTheSelectedRow()
    {
        TDegeF window(install->session);
        window.show();
        namedChild<QDateEdit>(&window, "firstDate")->setDate(m_day);
        namedChild<QDateEdit>(&window, "lastDate")->setDate(m_day);
        // At least two rows are needed so that row 1 exists. Picking row 1 rather than 0 shows
        // that the panel follows the selection instead of the first row.
        QVERIFY(window.listed().size() >= 2);
        const auto *dayPanel = namedChild<DayTimelinePanel>(&window, "dayPanel");
        QVERIFY(dayPanel);
        WindowKit::selectRow(namedChild<QTableView>(&window, "grid"), 1);
        QVERIFY(namedChild<QLabel>(dayPanel, "caption")->text().contains(window.listed().at(1).card));
        QVERIFY(!namedChild<DayTimelineView>(dayPanel, "view")->timeline().parts.isEmpty());
    }

    void calendarShowsTheMonthAndOpensADay()
    {
        MonthCalendarPanel panel(install->session);
        auto *calendar = namedChild<MonthCalendarView>(&panel, "calendar");
        panel.resize(820, 640);
        panel.show();
        panel.showMonth(m_card, m_day);
        const QList<CalendarDay> &days = calendar->days();
        // There is one entry per day of the month, so m_day sits at index day - 1.
        QCOMPARE(days.size(), m_day.daysInMonth());
        const CalendarDay &chosen = days.at(m_day.day() - 1);
        QVERIFY(chosen.kind == CalendarDayKind::Worked || chosen.kind == CalendarDayKind::Overtime ||
                chosen.kind == CalendarDayKind::Short);
        QVERIFY(chosen.workedMinutes > 0);
        QVERIFY(namedChild<QLabel>(&panel, "title")->text().startsWith(m_card));
        QVERIFY(inkOf(calendar->grab().toImage(), calendar->rect()) > 1000);

        QPoint point;
        // Samples the calendar every 4 pixels until dateAt returns m_day, then clicks 6 pixels
        // further in. The outer loop stops as soon as a point is set.
        for (int y = 0; y < calendar->height() && point.isNull(); y += 4) {
            for (int x = 0; x < calendar->width(); x += 4) {
                if (calendar->dateAt(QPoint(x, y)) == m_day) {
                    point = QPoint(x + 6, y + 6);
                    break;
                }
            }
        }
        QVERIFY(!point.isNull());
        QTest::mouseClick(calendar, Qt::LeftButton, {}, point);
        const auto *day = namedChild<DayTimelinePanel>(&panel, "day");
        QVERIFY(!namedChild<DayTimelineView>(day, "view")->timeline().parts.isEmpty());
        QVERIFY(namedChild<QLabel>(day, "caption")->text().contains(m_card));

        namedChild<QPushButton>(&panel, "previousButton")->click();
        // After going back one month, the first day listed is the 1st of the previous month.
        QCOMPARE(calendar->days().first().date, QDate(m_day.year(), m_day.month(), 1).addMonths(-1));
    }

    void homeScreenShowsTheCompany()
    {
        HomeScreenView view(install->session);
        view.resize(1280, 800);
        view.show();
        view.refresh();
        QVERIFY(!namedChild<QLabel>(&view, "header")->text().isEmpty());
        // This text in the header means the home screen could not read its data.
        QVERIFY(
            !namedChild<QLabel>(&view, "header")->text().startsWith(QStringLiteral("Bilgiler okunamadı")));
        // The import above is the last one, logged by the administrator.
        QVERIFY2(namedChild<QLabel>(&view, "importText")->text().contains(QStringLiteral("ADMIN")),
                 qPrintable(namedChild<QLabel>(&view, "importText")->text()));
        QVERIFY(namedChild<QListWidget>(&view, "tasks")->count() >= 1);
        QVERIFY(!view.grab().isNull());
    }

    // Overtime reads as hours and minutes beside its department, never as a decimal a Turkish reader
    // takes for thousands ("2.417").
    void homeScreenOvertimeInHoursAndMinutes()
    {
        HomeScreenView view(install->session);
        HomeData data;
        data.now = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
        // The overtime values are in minutes. 1505 is 25*60 + 5, shown as 25:05 with hours not
        // wrapped at 24. 145 becomes 02:25 and 30 becomes 00:30.
        data.overtime = {{QStringLiteral("Üretim"), 1505}, {QStringLiteral("İdari İşler"), 145},
                         {QStringLiteral("Depo"), 30}};
        view.setData(data);
        QChart *chart = namedChild<QChartView>(&view, "overtimeChart")->chart();
        const QList<QAbstractAxis *> axes = chart->axes(Qt::Vertical);
        QCOMPARE(axes.size(), 1);
        // Largest on top: the bars are drawn from the bottom up, so the list runs backwards.
        QCOMPARE(qobject_cast<QBarCategoryAxis *>(axes.first())->categories(),
                 QStringList({QStringLiteral("Depo (00:30)"), QStringLiteral("İdari İşler (02:25)"),
                              QStringLiteral("Üretim (25:05)")}));
        const QList<QAbstractSeries *> series = chart->series();
        QCOMPARE(series.size(), 1);
        // Bar values are not labelled on the bars; the category names already carry them.
        QVERIFY(!qobject_cast<QHorizontalBarSeries *>(series.first())->isLabelsVisible());
    }
};

QTEST_MAIN(DayViewsTest)
#include "tst_dayviews.moc"
