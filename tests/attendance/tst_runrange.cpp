/*
 * Tests checkRunRange, the check that the daily and period runs use to refuse a date range or a
 * card range before doing any work. Each row gives the first and last dates, the card range, and
 * the expected refusal: a title, plus the start of its text. An accepted range has an empty title,
 * and checkRunRange then returns no value.
 */
#include "attendance/DailyComputation.h"

#include <QtTest>

class RunRangeTest : public QObject
{
    Q_OBJECT

private slots:
    // The daily and period runs refuse these ranges before they touch the database.
    void checks_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("cardFrom");
        QTest::addColumn<QString>("cardTo");
        QTest::addColumn<QString>("title"); // empty: accepted
        QTest::addColumn<QString>("start"); // the start of the text

        const QString dates = QStringLiteral("Tarih Hatası");
        QTest::newRow("one day") << QDate(2026, 3, 1) << QDate(2026, 3, 1) << ""
                                 << ""
                                 << ""
                                 << "";
        // The whole of leap year 2028 is 366 days and is accepted. One day more, up to 1 January
        // 2029, is refused.
        QTest::newRow("leap year, 366 days") << QDate(2028, 1, 1) << QDate(2028, 12, 31) << ""
                                             << ""
                                             << ""
                                             << "";
        QTest::newRow("367 days") << QDate(2028, 1, 1) << QDate(2029, 1, 1) << ""
                                  << "" << dates << "Hesaplama en fazla bir yıllık";
        QTest::newRow("end before start") << QDate(2026, 3, 2) << QDate(2026, 3, 1) << ""
                                          << "" << dates << "Bitiş tarihi başlangıç";
        // 31.12.2100 itself is still accepted as an end date; any end date after it is refused.
        QTest::newRow("last day of 2100") << QDate(2100, 12, 1) << QDate(2100, 12, 31) << ""
                                          << ""
                                          << ""
                                          << "";
        QTest::newRow("beyond 2100") << QDate(9999, 12, 1) << QDate(9999, 12, 31) << ""
                                     << "" << dates << "Bitiş tarihi 31.12.2100";
        QTest::newRow("card range") << QDate(2026, 3, 1) << QDate(2026, 3, 1) << "00001"
                                    << "00009"
                                    << ""
                                    << "";
        // An end card without a start card is accepted. The reverse is refused.
        QTest::newRow("end card only") << QDate(2026, 3, 1) << QDate(2026, 3, 1) << ""
                                       << "00009"
                                       << ""
                                       << "";
        // The end card here is a single space, which counts as missing, so blank means blank after
        // spaces are ignored.
        QTest::newRow("start card without end")
            << QDate(2026, 3, 1) << QDate(2026, 3, 1) << "00001"
            << " "
            << "Kart No Hatası"
            << "Kart no başlangıcı verildiğinde Kart no bitişi de verilmelidir.";
        // Card numbers are compared as strings, so "00009" sorts after "00001". This refusal
        // carries the date error title, not the card one.
        QTest::newRow("start card after end")
            << QDate(2026, 3, 1) << QDate(2026, 3, 1) << "00009"
            << "00001" << dates << "Kart no başlangıç Kart no bitişten büyük olamaz.";
    }
    void checks()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, cardFrom);
        QFETCH(QString, cardTo);
        QFETCH(QString, title);
        QFETCH(QString, start);
        const std::optional<RunRangeRefusal> refusal = checkRunRange(first, last, cardFrom, cardTo);
        // A refusal is expected exactly when the title is non-empty. Only the start of its text is
        // compared.
        QCOMPARE(refusal.has_value(), !title.isEmpty());
        if (refusal) {
            QCOMPARE(refusal->title, title);
            QVERIFY2(refusal->text.startsWith(start), qPrintable(refusal->text));
        }
    }
};

QTEST_GUILESS_MAIN(RunRangeTest)
#include "tst_runrange.moc"
