/*
 * Data-driven Qt Test checks of the conversion helpers: clock and duration texts to minutes and
 * back, inclusive day counts, work-area names to codes, rounding to a step, counting a file's
 * lines, and a text encoding that must round-trip. Each *_data slot builds named rows of inputs
 * and expected results, and the slot of the same name fetches one row at a time and compares a
 * single call against it.
 */
#include "convert/Conversions.h"
#include "convert/TextCipher.h"

#include <QTemporaryDir>
#include <QtTest>
#include <limits>

class ConversionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Any text that is not digits, a colon and digits maps to -1. Hours are not capped at 23
    // (123:05 gives 123*60+5 = 7385) but may have at most four digits. Minutes may have at most
    // two digits and must stay below 60. Only ASCII digits count. Surrounding blanks, tabs and
    // line breaks are dropped, but a no-break space is not.
    void timeToMinutes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");
        QTest::newRow("clock") << "08:30" << 510;
        QTest::newRow("midnight") << "00:00" << 0;
        QTest::newRow("last minute") << "23:59" << 1439;
        QTest::newRow("untouched mask") << "__:__" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("duration above a day") << "123:05" << 7385;
        QTest::newRow("minutes out of range") << "10:75" << -1;
        QTest::newRow("half typed mask") << "1_:__" << -1;
        QTest::newRow("blanks around the numbers") << " 8 :\t5 \r\n" << 485;
        QTest::newRow("four hour digits") << "1000:00" << 60000;
        QTest::newRow("five hour digits") << "12345:00" << -1;
        QTest::newRow("three minute digits") << "10:123" << -1;
        QTest::newRow("no minutes") << "10:" << -1;
        QTest::newRow("no hours") << ":30" << -1;
        QTest::newRow("two colons") << "10::30" << -1;
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0660\u0668:\u0663\u0660") << -1;
        QTest::newRow("no-break space") << QString::fromUtf8("\u00a008:30") << -1;
    }
    void timeToMinutes()
    {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QCOMPARE(TimeToMinutes(text), minutes);
    }

    // MinutesToTime wraps into one day: 1530 mod 1440 = 90 gives 01:30, and -75 wraps to 1365,
    // which is 22:45. MinutesToHours keeps the whole count with a sign. For INT_MIN, 2147483648 =
    // 35791394*60 + 8, and 2147483648 mod 1440 = 128, so the clock shows 1440-128 = 1312, which is
    // 21:52.
    void minuteTexts_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("duration");
        QTest::newRow("zero") << 0 << "00:00"
                              << "00:00";
        QTest::newRow("morning") << 485 << "08:05"
                                 << "08:05";
        QTest::newRow("last minute") << 1439 << "23:59"
                                     << "23:59";
        QTest::newRow("over a day") << 1530 << "01:30"
                                    << "25:30";
        QTest::newRow("three hour digits") << 6000 << "04:00"
                                           << "100:00";
        QTest::newRow("negative duration") << -75 << "22:45"
                                           << "-01:15";
        QTest::newRow("five hour digits") << 600005 << "16:05"
                                          << "10000:05";
        QTest::newRow("most negative") << std::numeric_limits<int>::min() << "21:52"
                                       << "-35791394:08";
    }
    void minuteTexts()
    {
        QFETCH(int, minutes);
        QFETCH(QString, clock);
        QFETCH(QString, duration);
        QCOMPARE(MinutesToTime(minutes), clock);
        QCOMPARE(MinutesToHours(minutes), duration);
    }

    // Both ends count, so a single day gives 1 and leap-year February 2008 gives 30. An end before
    // the start gives 0, not a negative count.
    void dayCountCountsBothEnds()
    {
        QCOMPARE(DayCount(QDate(2007, 1, 1), QDate(2007, 1, 31)), 31);
        QCOMPARE(DayCount(QDate(2007, 3, 5), QDate(2007, 3, 5)), 1);
        QCOMPARE(DayCount(QDate(2008, 2, 1), QDate(2008, 3, 1)), 30);
        QCOMPARE(DayCount(QDate(2007, 3, 5), QDate(2007, 3, 4)), 0);
    }

    // Any name other than the two known areas gives code 0.
    void areas()
    {
        QCOMPARE(AreaToCode(QStringLiteral("Normal Çalışma")), 1);
        QCOMPARE(AreaToCode(QStringLiteral("Fazla Mesai")), 2);
        QCOMPARE(AreaToCode(QStringLiteral("Başka")), 0);
        QCOMPARE(CodeToArea(1), QStringLiteral("Normal Çalışma"));
        QCOMPARE(CodeToArea(2), QStringLiteral("Fazla Mesai"));
    }

    // "+" moves up to the next multiple of the step and "-" moves down (61 up by 15 gives 75). A
    // value already on the step stays, and step 0 returns the value unchanged. Rounding down a
    // negative moves away from zero: -10.005 gives -10.01.
    void rounding_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("expected");
        QTest::newRow("minutes up") << "+" << 61.0 << 15.0 << 75.0;
        QTest::newRow("minutes down") << "-" << 74.0 << 15.0 << 60.0;
        QTest::newRow("already on step") << "+" << 60.0 << 15.0 << 60.0;
        QTest::newRow("step zero keeps value") << "+" << 61.0 << 0.0 << 61.0;
        QTest::newRow("step one keeps minutes") << "-" << 61.0 << 1.0 << 61.0;
        QTest::newRow("amount up to kurus") << "+" << 12.341 << 0.01 << 12.35;
        QTest::newRow("amount down to kurus") << "-" << 12.349 << 0.01 << 12.34;
        QTest::newRow("amount on step stays") << "+" << 12.34 << 0.01 << 12.34;
        QTest::newRow("amount to a lira") << "+" << 1250.10 << 1.0 << 1251.0;
        QTest::newRow("negative amount down") << "-" << -10.005 << 0.01 << -10.01;
    }
    void rounding()
    {
        QFETCH(QString, direction);
        QFETCH(double, value);
        QFETCH(double, step);
        QFETCH(double, expected);
        // The 1e-9 tolerance absorbs binary floating-point error in steps such as 0.01.
        QVERIFY(qAbs(RoundAmount(direction, value, step) - expected) < 1e-9);
        // RoundMinutes takes integers, so only rows whose value and step are whole and
        // non-negative are repeated through it.
        if (value == std::floor(value) && step == std::floor(step) && value >= 0)
            QCOMPARE(RoundMinutes(direction, qint64(value), qint64(step)), qint64(expected));
    }

    // CRLF separators count as line ends, and a last line without a break still counts, giving 3.
    // A file that does not exist gives 0.
    void countLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a\r\nb\r\nc");
        file.close();
        QCOMPARE(CountLines(path), 3);
        QCOMPARE(CountLines(dir.filePath(QStringLiteral("missing.txt"))), 0);
    }

    void encodeTextRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << "ADMIN";
        QTest::newRow("turkish letters") << "Şükrü ığ";
        QTest::newRow("one byte") << "x";
        QTest::newRow("two bytes") << "xy";
        QTest::newRow("empty") << "";
    }
    // Every encoding must decode back to the same text, including Turkish letters and the empty
    // string. It must also carry no '=' padding and differ from its input unless the input is
    // empty.
    void encodeTextRoundTrip()
    {
        QFETCH(QString, text);
        const QString encoded = EncodeText(text);
        QCOMPARE(DecodeText(encoded), text);
        QVERIFY(!encoded.contains(QLatin1Char('=')));
        if (!text.isEmpty())
            QVERIFY(encoded != text);
    }

    // Worked example: "0123456789" is ten bytes, three groups giving 12 characters plus one byte
    // giving 2, so 14 in all.
    void encodedLengths()
    {
        // Groups of three bytes give four characters, a final two give three, a final one gives two.
        QCOMPARE(EncodeText(QStringLiteral("0123456789")).size(), 14);
        QCOMPARE(EncodeText(QStringLiteral("012")).size(), 4);
        QCOMPARE(EncodeText(QStringLiteral("01234")).size(), 7);
        QCOMPARE(EncodeText(QStringLiteral("0123")).size(), 6);
    }

    // A single character cannot hold a whole byte, and '=' lies outside the encoding, so both
    // decode to a null string.
    void decodeRejectsGarbage()
    {
        QCOMPARE(DecodeText(QStringLiteral("A")), QString());
        QCOMPARE(DecodeText(QStringLiteral("ab=c")), QString());
    }
};

QTEST_GUILESS_MAIN(ConversionsTest)
#include "tst_conversions.moc"
