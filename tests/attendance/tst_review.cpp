/*
 * Tests AttendanceReview and its window TDegeF against one installation seeded once with fields,
 * two departments, a group, a planned shift, three people and daily PUANTAJ rows. The rows are
 * written directly: five fall in the 2 to 3 March range and one falls on the day after it. The
 * filters and orders cases pass a ReviewFilter through listed(), which renders each listed row as
 * card@day so expectations compare as plain string lists. columns checks the headers and values
 * and changes BORDRO and PUANTAJ for a while, restoring them before it ends. explanation checks
 * that explaining a day changes no PUANTAJ row, and window drives the same filters through
 * TDegeF's widgets.
 */
#include "DailyFixture.h"
#include "TestInstallation.h"

#include "attendance/AttendanceReview.h"
#include "attendance/DailyComputation.h"
#include "attendance/ui/TDegeF.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace DailyFixture;

// The review's list: filters, orders and columns over a handful of daily rows, and the day's explanation.
class ReviewTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    const QDate m_first{2026, 3, 2};
    const QDate m_second{2026, 3, 3};

    const TDmod &dmod() const { return m_install->dmod; }

    // One PUANTAJ row as the tests need it; counts default to zero and both minute fields to null,
    // the state of a field the computation never wrote.
    struct Row
    {
        QString card;
        QDate date;
        QString entry;
        QString exit;
        int absence = 0;
        int late = 0;
        int early = 0;
        int missing = 0;
        QVariant normal = nullInt();   // DAKIKA1
        QVariant overtime = nullInt(); // DAKIKA2
    };

    void addRow(const Row &row)
    {
        // An empty entry or exit text is stored as null rather than as an empty string.
        const auto text = [](const QString &t) { return t.isEmpty() ? nullText() : QVariant(t); };
        // The clock columns follow the minute columns, so a null minute stays null and a number is
        // written through MinutesToTime beside it.
        const auto clock = [](const QVariant &m) {
            return m.isNull() ? nullText() : QVariant(MinutesToTime(m.toInt()));
        };
        // BOLUM and SSKD are written as 0 for every row; the department the review sorts and
        // filters by comes from the person.
        dmod().exec(
            QStringLiteral("INSERT INTO PUANTAJ (PKNO, TARIH, GIRIS, CIKIS, BOLUM, DEVAMSIZLIKD, GECD, "
                           "ERKEND, EKSIKD, SSKD, DAKIKA1, SAAT1, DAKIKA2, SAAT2) "
                           "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
            {row.card, row.date, text(row.entry), text(row.exit), row.absence, row.late, row.early,
             row.missing, row.normal, clock(row.normal), row.overtime, clock(row.overtime)});
    }

    // The listed rows as "card@day of month".
    QStringList listed(const ReviewFilter &filter)
    {
        // A fresh review per call, with fields loaded before rows are asked for, as
        // AttendanceReview is used throughout this file.
        AttendanceReview review(dmod());
        review.loadFields();
        QStringList result;
        for (const ReviewRow &row : review.rows(filter))
            result << QStringLiteral("%1@%2").arg(row.card).arg(row.date.day());
        return result;
    }

    // Covers 2 and 3 March, so the row on 4 March must never be listed.
    ReviewFilter range() const
    {
        ReviewFilter filter;
        filter.first = m_first;
        filter.last = m_second;
        return filter;
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        addStandardFields(dmod());
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (1, 'Üretim')"));
        // Depo gets code 2 but sorts before Üretim by name, which the department order case relies
        // on.
        dmod().exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (2, 'Depo')"));
        addGroup(dmod(), 1, QStringLiteral("Merkez"), {{QStringLiteral("Merkez"), 360, 660, 240}});
        addShift(dmod(), dayShift(1));
        planShift(dmod(), 1, m_first, 1, 1);

        // Person numbers differ from the cards so that the card filter shows which one it compares.
        const struct
        {
            const char *card;
            int group;
            int department;
            int number;
            const char *name;
            const char *surname;
        } people[] = {{"00001", 1, 1, 11, "Ahu", "Yılmaz"},
                      {"00002", 1, 2, 12, "Ahmet", "Kaya"},
                      {"00003", 2, 1, 13, "Mahmut", "Yıldız"}};
        for (const auto &p : people) {
            Person person;
            person.card = QString::fromLatin1(p.card);
            person.group = p.group;
            person.department = p.department;
            addPerson(dmod(), person);
            // PS, name and surname are set after addPerson by updating the KIMLIK row keyed on the
            // card.
            dmod().exec(QStringLiteral("UPDATE KIMLIK SET PS = ?, AD = ?, SOYAD = ? WHERE PKNO = ?"),
                        {p.number, QString::fromUtf8(p.name), QString::fromUtf8(p.surname), person.card});
        }
        addPunch(dmod(), QStringLiteral("00001"),
                 Punch{m_first, QStringLiteral("08:00"), m_first, QStringLiteral("18:00"), 1});

        const QDate outside = m_second.addDays(1);
        // On 2 March: 00001 worked with 60 overtime minutes, 00002 was absent for 480 minutes with
        // both minute fields null, and 00003 came 30 minutes late.
        addRow({QStringLiteral("00001"), m_first, QStringLiteral("08:00"), QStringLiteral("18:00"), 0, 0, 0,
                0, 480, 60});
        addRow({QStringLiteral("00002"), m_first, {}, {}, 480, 0, 0, 0, nullInt(), nullInt()});
        addRow({QStringLiteral("00003"), m_first, QStringLiteral("08:30"), QStringLiteral("17:00"), 0, 30, 0,
                0, 450, 0});
        // On 3 March: 00001 left 60 minutes early and 00002 has no exit with 240 minutes missing;
        // 00003 then has only the out-of-range row.
        addRow({QStringLiteral("00001"), m_second, QStringLiteral("08:00"), QStringLiteral("16:00"), 0, 0, 60,
                0, 420, 0});
        addRow({QStringLiteral("00002"), m_second, QStringLiteral("08:00"), {}, 0, 0, 0, 240, 240, 0});
        addRow({QStringLiteral("00003"), outside, QStringLiteral("08:00"), QStringLiteral("19:00"), 0, 0, 0,
                0, 480, 120});
    }

    void filters_data()
    {
        QTest::addColumn<int>("deviation");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("department");
        QTest::addColumn<QStringList>("expected");

        // All five in-range rows in the default order, by date then card.
        const QStringList all{"00001@2", "00002@2", "00003@2", "00001@3", "00002@3"};
        // Each deviation row leaves the text filters empty and group and department at 0, so only
        // the deviation restricts the list.
        const auto deviation = [&](const char *tag, ReviewDeviation kind, const QStringList &expected) {
            QTest::newRow(tag) << int(kind) << QString() << QString() << QString() << 0 << 0 << expected;
        };
        deviation("Tümü", ReviewDeviation::All, all);
        deviation("Devamsız", ReviewDeviation::Absent, {"00002@2"});
        deviation("Geç", ReviewDeviation::Late, {"00003@2"});
        deviation("Erken", ReviewDeviation::EarlyLeave, {"00001@3"});
        deviation("Eksik süre", ReviewDeviation::Missing, {"00002@3"});
        // Exactly the three rows with a late, early or missing count are expected, not the absent
        // day.
        deviation("Eksik çalışan", ReviewDeviation::Underworked, {"00003@2", "00001@3", "00002@3"});
        deviation("Mesaiye kalan", ReviewDeviation::Overtime, {"00001@2"});
        // The absent day never touched the overtime field (null): it did not stay for overtime either.
        deviation("Mesaiye gelmeyen", ReviewDeviation::NoOvertime,
                  {"00002@2", "00003@2", "00001@3", "00002@3"});
        // Every in-range row except the absent day.
        deviation("Çalışan", ReviewDeviation::Attended, {"00001@2", "00003@2", "00001@3", "00002@3"});

        const int none = int(ReviewDeviation::All);
        // Card 00000 is expected to list the same as no card filter.
        QTest::newRow("kart 00000") << none << "00000" << QString() << QString() << 0 << 0 << all;
        // The card text is matched against person numbers: 00012 picks person 12, who holds card
        // 00002.
        QTest::newRow("kart 00012 = PS 12")
            << none << "00012" << QString() << QString() << 0 << 0 << QStringList{"00002@2", "00002@3"};
        // Card 00002 matches nobody because no person has number 2.
        QTest::newRow("kart 00002 (kişi numarası değil)")
            << none << "00002" << QString() << QString() << 0 << 0 << QStringList{};
        // Matching ignores case and, in the next row, surrounding spaces; AH picks Ahu and Ahmet
        // but not Mahmut, so only the start of the name matches.
        QTest::newRow("ad AH") << none << QString() << "AH" << QString() << 0 << 0
                               << QStringList{"00001@2", "00002@2", "00001@3", "00002@3"};
        QTest::newRow("ad ah, boşluklu") << none << QString() << " ah " << QString() << 0 << 0
                                         << QStringList{"00001@2", "00002@2", "00001@3", "00002@3"};
        QTest::newRow("ad Ahm") << none << QString() << "Ahm" << QString() << 0 << 0
                                << QStringList{"00002@2", "00002@3"};
        // A percent sign is taken as a plain character, so it matches no name here.
        QTest::newRow("ad %h harf olarak")
            << none << QString() << "%h" << QString() << 0 << 0 << QStringList{};
        // Both Yılmaz and Yıldız match, but Yıldız has only one row in range.
        QTest::newRow("soyad Yıl") << none << QString() << QString() << "Yıl" << 0 << 0
                                   << QStringList{"00001@2", "00003@2", "00001@3"};
        QTest::newRow("grup 2") << none << QString() << QString() << QString() << 2 << 0
                                << QStringList{"00003@2"};
        // The only late row belongs to department 1, so combining department 2 with Late lists
        // nothing.
        QTest::newRow("bölüm 2 ve geç (hiçbiri)")
            << int(ReviewDeviation::Late) << QString() << QString() << QString() << 0 << 2 << QStringList{};
        // Filters combine: department 1 and a name starting with Ah leave only Ahu's rows.
        QTest::newRow("bölüm 1, ad Ah")
            << none << QString() << "Ah" << QString() << 0 << 1 << QStringList{"00001@2", "00001@3"};
    }

    void filters()
    {
        QFETCH(int, deviation);
        QFETCH(QString, card);
        QFETCH(QString, name);
        QFETCH(QString, surname);
        QFETCH(int, group);
        QFETCH(int, department);
        QFETCH(QStringList, expected);
        ReviewFilter filter = range();
        // The enum travels through the data table as an int and is cast back here.
        filter.deviation = ReviewDeviation(deviation);
        filter.card = card;
        filter.firstName = name;
        filter.surname = surname;
        filter.organisation.group = group;
        filter.organisation.department = department;
        QCOMPARE(listed(filter), expected);
    }

    void orders_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("letter");
        QTest::newRow("tarih") << int(ReviewOrder::DateCard)
                               << QStringList{"00001@2", "00002@2", "00003@2", "00001@3", "00002@3"} << "T";
        QTest::newRow("kart") << int(ReviewOrder::CardDate)
                              << QStringList{"00001@2", "00001@3", "00002@2", "00002@3", "00003@2"} << "K";
        // Ahmet (00002) before Ahu (00001) before Mahmut.
        QTest::newRow("ad") << int(ReviewOrder::Name)
                            << QStringList{"00002@2", "00002@3", "00001@2", "00001@3", "00003@2"} << "A";
        // The person's department: Depo (00002) before Üretim.
        QTest::newRow("bölüm") << int(ReviewOrder::Department)
                               << QStringList{"00002@2", "00002@3", "00001@2", "00003@2", "00001@3"} << "B";
    }

    // Checks each order's row sequence and the single letter reportLetter gives for it.
    void orders()
    {
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        QFETCH(QString, letter);
        ReviewFilter filter = range();
        filter.order = ReviewOrder(order);
        QCOMPARE(listed(filter), expected);
        QCOMPARE(AttendanceReview::reportLetter(ReviewOrder(order)), letter);
    }

    void columns()
    {
        AttendanceReview review(dmod());
        review.loadFields();
        const QStringList expected{"Kart No", "Adı",     "Soyadı",  "Tarih",  "Giriş",   "Çıkış",  "Normal",
                                   "Fazla M", "Hafta T", "Genel T", "Yıllık", "Ücretsi", "Dvms.",  "Geç",
                                   "Eksik",   "Erk.",    "D.Ceza",  "Geç C.", "Ek.Cz.",  "Er.Cz.", "SSK"};
        QCOMPARE(review.headers(), expected);

        ReviewFilter filter = range();
        // Card 00011 is person number 11, Ahu, whose two in-range rows are expected.
        filter.card = QStringLiteral("00011");
        const QList<ReviewRow> rows = review.rows(filter);
        QCOMPARE(rows.size(), 2);
        const QVariantList &first = rows.first().values;
        QCOMPARE(first.size(), expected.size());
        // 480 and 60 minutes show as 08:00 and 01:00 in the Normal and overtime columns.
        QCOMPARE(first.mid(0, 8),
                 (QVariantList{QStringLiteral("00001"), QStringLiteral("Ahu"), QStringLiteral("Yılmaz"),
                               QVariant(m_first), QStringLiteral("08:00"), QStringLiteral("18:00"),
                               QStringLiteral("08:00"), QStringLiteral("01:00")}));
        // Ahu's second row holds 420 minutes, shown as 07:00.
        QCOMPARE(rows.last().values.at(6).toString(), QStringLiteral("07:00"));

        // A payroll field added later brings its column, in code order.
        addField(dmod(), 7, QStringLiteral("Gece Mesaisi"), QStringLiteral("M"));
        review.loadFields();
        QCOMPARE(review.headers().at(12), QStringLiteral("Gece Me"));
        QCOMPARE(review.headers().at(13), QStringLiteral("Dvms."));
        filter = range();
        filter.deviation = ReviewDeviation::Overtime;
        QCOMPARE(review.rows(filter).size(), 1);
        // Setting 30 minutes in field 7 for 00003 makes its in-range row count as overtime too, so
        // kind M fields feed the overtime filter.
        dmod().exec(QStringLiteral("UPDATE PUANTAJ SET DAKIKA7 = 30 WHERE PKNO = '00003'"));
        QCOMPARE(review.rows(filter).size(), 2);
        // Restores the data and removes field 7 so later cases see the original column set.
        dmod().exec(QStringLiteral("UPDATE PUANTAJ SET DAKIKA7 = NULL"));
        dmod().exec(QStringLiteral("DELETE FROM BORDRO WHERE KOD = 7"));

        // Without any overtime field the overtime filter restricts nothing.
        dmod().exec(QStringLiteral("UPDATE BORDRO SET BKOD = 'N' WHERE KOD = 2"));
        review.loadFields();
        QCOMPARE(review.rows(filter).size(), 5);
        // Restores field 2's kind for the cases that follow.
        dmod().exec(QStringLiteral("UPDATE BORDRO SET BKOD = 'M' WHERE KOD = 2"));
    }

    void explanation()
    {
        // Reads PUANTAJ in a fixed order so two snapshots compare line by line.
        const auto snapshot = [&] {
            QStringList rows;
            QSqlQuery query = dmod().exec(QStringLiteral("SELECT PKNO, TARIH, GIRIS, CIKIS, DAKIKA1, "
                                                         "DAKIKA2, GECD FROM PUANTAJ ORDER BY PKNO, TARIH"));
            while (query.next()) {
                QStringList values;
                for (int i = 0; i < 7; ++i)
                    values << query.value(i).toString();
                rows << values.join(QLatin1Char('|'));
            }
            return rows;
        };
        const QStringList before = snapshot();
        AttendanceReview review(dmod());
        const QString text = review.explanation(QStringLiteral("00001"), m_first);
        // The review's text must contain every step explainDay gives for the same card and day.
        const DayExplanation day = explainDay(dmod(), QStringLiteral("00001"), m_first);
        QVERIFY(day.problem.isEmpty());
        QVERIFY(!day.steps.isEmpty());
        QVERIFY(text.startsWith(QStringLiteral("Kart No : 00001    Tarih : 02.03.2026\n")));
        for (const QString &step : day.steps)
            QVERIFY2(text.contains(step), qPrintable(step));
        // Explaining a day must leave every PUANTAJ row as it was.
        QCOMPARE(snapshot(), before);

        // A card without a register entry explains why nothing is computed.
        const QString unknown = review.explanation(QStringLiteral("00009"), m_first);
        QVERIFY(unknown.contains(QStringLiteral("00009 kart numaralı personel bulunamadı.")));
        QCOMPARE(snapshot(), before);
    }

    // The window lists today's rows on opening and follows every change of its fields at once.
    void window()
    {
        TDegeF window(m_install->session);
        const QAbstractItemModel *grid = namedChild<QTableView>(&window, "grid")->model();
        // The opening range lists none of the seeded rows.
        QVERIFY(window.listed().isEmpty());
        // The grid shows the 21 columns the review's headers give with the standard fields.
        QCOMPARE(grid->columnCount(), 21);
        QVERIFY(namedChild<QPushButton>(&window, "reportButton")->isEnabled());
        QVERIFY(namedChild<QPushButton>(&window, "exportButton")->isEnabled());
        namedChild<QDateEdit>(&window, "firstDate")->setDate(m_first);
        namedChild<QDateEdit>(&window, "lastDate")->setDate(m_second);
        QCOMPARE(window.listed().size(), 5);
        // The date column shows the day with a weekday abbreviation.
        QCOMPARE(grid->index(0, 3).data().toString(), QStringLiteral("02 Mar 2026 Pzt"));
        namedChild<QLineEdit>(&window, "nameEdit")->setText(QStringLiteral("Ahm"));
        QCOMPARE(window.listed().size(), 2);
        // The combo box index is taken as the ReviewDeviation value.
        namedChild<QComboBox>(&window, "deviationBox")->setCurrentIndex(int(ReviewDeviation::Missing));
        QCOMPARE(window.listed().size(), 1);
        QCOMPARE(window.listed().first().date, m_second);
        // Button ids in the group are the ReviewOrder values, and a click updates the window's
        // filter.
        namedChild<QButtonGroup>(&window, "orderButtons")->button(int(ReviewOrder::CardDate))->click();
        QCOMPARE(window.filter().order, ReviewOrder::CardDate);
        QVERIFY(m_install->dialogs.shown.isEmpty());
    }
};

// Generates main, which runs initTestCase first and then the cases in declaration order.
QTEST_MAIN(ReviewTest)
#include "tst_review.moc"
