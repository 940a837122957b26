/*
 * Tests salary raises and service length on a small KIMLIK register. It covers choosing active
 * people by card range, group name and hire date, and applying a percentage that, at a positive
 * rate, moves the old MAAS into EMAAS and recomputes NSUCRET when the group has working time. It
 * also covers reading the rate text, a failed raise storing nothing, the raise window and the
 * service-length listing. initTestCase adds two groups and a trigger that refuses any update of
 * card FAIL1. init rebuilds the same five people before each test, so every test starts from the
 * same wages.
 */
#include "TestInstallation.h"

#include "payroll/SalaryRaise.h"
#include "payroll/ServiceLength.h"
#include "payroll/ui/TMaasArtirF.h"
#include "payroll/ui/TPerKidemF.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// Salary raises over a small register and the service-length list.
// Group 1 "Merkez" works 13500 minutes (225 hours) a period; group 2 "Şube" has no working time.
class RaiseTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;

    const TDmod &dmod() const { return m_install->dmod; }

    // PS is the card number. A null salary value is passed as an invalid QVariant.
    void addPerson(int ps, const QString &card, const QVariant &salary, const QVariant &previous,
                   const QVariant &hourly, int group, const QDate &hired, const QDate &left = {})
    {
        // An invalid QVariant becomes a null of type double so the column is bound as NULL; 0
        // stays a real zero, as 00050's EMAAS shows.
        const auto orNull = [](const QVariant &value) {
            return value.isValid() ? value : QVariant(QMetaType::fromType<double>());
        };
        // An invalid leaving date is bound as a null date, so the person counts as not having
        // left.
        dmod().exec(
            QStringLiteral("INSERT INTO KIMLIK (PS, PKNO, AD, SOYAD, MAAS, EMAAS, NSUCRET, GRUP, IGTARIH, "
                           "ICTARIH) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {ps, card, QStringLiteral("Ad") + card, QStringLiteral("Soyad") + card, orNull(salary),
             orNull(previous), orNull(hourly), group, hired,
             left.isValid() ? QVariant(left) : QVariant(QMetaType::fromType<QDate>())});
    }

    // "MAAS EMAAS NSUCRET" of a card, to 6 decimals, "null" for an empty column.
    QString wages(const QString &card)
    {
        QSqlQuery query =
            dmod().exec(QStringLiteral("SELECT MAAS, EMAAS, NSUCRET FROM KIMLIK WHERE PKNO = ?"), {card});
        // An unknown card gives an empty string.
        if (!query.next())
            return {};
        QStringList values;
        // Columns in the order MAAS, EMAAS, NSUCRET.
        for (int i = 0; i < 3; ++i)
            values << (query.value(i).isNull() ? QStringLiteral("null")
                                               : QString::number(query.value(i).toDouble(), 'f', 6));
        return values.join(QLatin1Char(' '));
    }

    // Card numbers in the order select returns them, so expected lists also check ordering.
    static QStringList cards(const QList<SalaryRaise::Person> &people)
    {
        QStringList result;
        for (const SalaryRaise::Person &person : people)
            result << person.card;
        return result;
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        // 13500 minutes over 60 gives the 225 hours that hourly wages are divided by.
        dmod().exec(QStringLiteral("INSERT INTO GRUP (KOD, AD, TSAAT) VALUES (1, ?, 13500)"),
                    {QStringLiteral("Merkez")});
        dmod().exec(QStringLiteral("INSERT INTO GRUP (KOD, AD, TSAAT) VALUES (2, ?, 0)"),
                    {QStringLiteral("Şube")});
        dmod().exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused'"));
        // Raises on any update of the FAIL1 row; the trigger stays for the whole run.
        dmod().exec(QStringLiteral("CREATE TRIGGER KIMLIK_REFUSE FOR KIMLIK BEFORE UPDATE AS BEGIN "
                                   "IF (NEW.PKNO = 'FAIL1') THEN EXCEPTION E_REFUSED; END"));
    }

    void init()
    {
        // Clears everyone, including a FAIL1 row added by an earlier test.
        dmod().exec(QStringLiteral("DELETE FROM KIMLIK"));
        m_install->dialogs.shown.clear();
        // 00001 has no previous wage, 00050 a previous wage of 0 and 00051 a monthly wage of 0;
        // 00060 is in group 2, and 00070 has a leaving date.
        addPerson(1, QStringLiteral("00001"), 10000, {}, 40, 1, QDate(2020, 1, 1));
        addPerson(50, QStringLiteral("00050"), 9000, 0, 30, 1, QDate(2024, 6, 1));
        addPerson(51, QStringLiteral("00051"), 0, 500, 7, 1, QDate(2021, 5, 5));
        addPerson(60, QStringLiteral("00060"), 4500, 4000, 20, 2, QDate(2023, 12, 31));
        addPerson(70, QStringLiteral("00070"), 8000, {}, 10, 1, QDate(2019, 1, 1), QDate(2025, 1, 31));
    }

    // Person 00070 has left and is never chosen.
    void selection_data()
    {
        QTest::addColumn<int>("cardFrom");
        QTest::addColumn<int>("cardTo");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QDate>("hiredBy"); // invalid: not checked
        QTest::addColumn<QStringList>("expected");
        // Zero card bounds leave that side open; both bounds and the hire date are inclusive, so
        // 50 keeps 00050 and 31.12.2023 keeps 00060.
        QTest::newRow("everyone active")
            << 0 << 0 << QString() << QDate() << QStringList{"00001", "00050", "00051", "00060"};
        QTest::newRow("only Kart No Bitiş 50")
            << 0 << 50 << QString() << QDate() << QStringList{"00001", "00050"};
        QTest::newRow("only Kart No Başlangıç 50")
            << 50 << 0 << QString() << QDate() << QStringList{"00050", "00051", "00060"};
        QTest::newRow("51 to 60") << 51 << 60 << QString() << QDate() << QStringList{"00051", "00060"};
        QTest::newRow("group Merkez")
            << 0 << 0 << QStringLiteral("Merkez") << QDate() << QStringList{"00001", "00050", "00051"};
        QTest::newRow("hired on or before 31.12.2023")
            << 0 << 0 << QString() << QDate(2023, 12, 31) << QStringList{"00001", "00051", "00060"};
        // 00060 is the only Şube member and lies outside 0 to 50, so nothing is chosen.
        QTest::newRow("group and range") << 0 << 50 << QStringLiteral("Şube") << QDate() << QStringList{};
    }
    void selection()
    {
        QFETCH(int, cardFrom);
        QFETCH(int, cardTo);
        QFETCH(QString, group);
        QFETCH(QDate, hiredBy);
        QFETCH(QStringList, expected);
        SalaryRaise::Selection chosen;
        chosen.cardFrom = cardFrom;
        chosen.cardTo = cardTo;
        chosen.group = group;
        // hiredBy is optional and stays unset for an invalid date.
        if (hiredBy.isValid())
            chosen.hiredBy = hiredBy;
        QCOMPARE(cards(SalaryRaise::select(dmod(), chosen)), expected);
    }

    // Rate 10: 00001 10000 -> 11000, hourly 11000 / 225; 00050 9000 -> 9900, hourly 44; 00051 earns nothing
    // and keeps everything; 00060's group has no working time, so only the monthly wage changes. Rate 0:
    // monthly wages stay, hourly wages are recomputed, an EMAAS of 0 becomes empty.
    void raise_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QStringList>("expected"); // 00001, 00050, 00051, 00060, 00070
        QTest::newRow("10 percent") << 10 << 1
                                    << QStringList{"11000.000000 10000.000000 48.888889",
                                                   "9900.000000 9000.000000 44.000000",
                                                   "0.000000 500.000000 7.000000",
                                                   "4950.000000 4500.000000 20.000000",
                                                   "8000.000000 null 10.000000"};
        QTest::newRow("10 percent twice")
            << 10 << 2
            << QStringList{"12100.000000 11000.000000 53.777778", "10890.000000 9900.000000 48.400000",
                           "0.000000 500.000000 7.000000", "5445.000000 4950.000000 20.000000",
                           "8000.000000 null 10.000000"};
        QTest::newRow("000") << 0 << 1
                             << QStringList{"10000.000000 null 44.444444", "9000.000000 null 40.000000",
                                            "0.000000 500.000000 7.000000",
                                            "4500.000000 4000.000000 20.000000",
                                            "8000.000000 null 10.000000"};
    }
    void raise()
    {
        QFETCH(int, rate);
        QFETCH(int, runs);
        QFETCH(QStringList, expected);
        // Each run starts from the wages the previous run stored: 11000 × 1.1 = 12100, and 12100 /
        // 225 = 53.777778.
        for (int run = 0; run < runs; ++run) {
            QList<int> progress;
            // An empty selection takes every active person, so the count is 4; the result is 3
            // because 00051, earning nothing, is not counted.
            QCOMPARE(SalaryRaise::apply(dmod(), {}, rate,
                                        [&](int done, int count) {
                                            QCOMPARE(count, 4);
                                            progress << done;
                                        }),
                     3);
            // The callback runs once per person, with done going from 1 to 4.
            QCOMPARE(progress, (QList<int>{1, 2, 3, 4}));
        }
        QStringList stored;
        for (const char *card : {"00001", "00050", "00051", "00060", "00070"})
            stored << wages(QLatin1String(card));
        QCOMPARE(stored, expected);
    }

    void parseRate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rate"); // -1: refused
        // Blank text means 0, leading zeros are dropped, and any other character gives an empty
        // optional.
        QTest::newRow("blank") << QStringLiteral("   ") << 0;
        QTest::newRow("010") << QStringLiteral("010") << 10;
        QTest::newRow("not digits") << QStringLiteral("1a") << -1;
    }
    void parseRate()
    {
        QFETCH(QString, text);
        QFETCH(int, rate);
        QCOMPARE(SalaryRaise::parseRate(text).value_or(-1), rate);
    }

    void failedRaiseChangesNobody()
    {
        // FAIL1 is active and in group 1, so the raise reaches its row and the trigger throws.
        addPerson(99, QStringLiteral("FAIL1"), 100, {}, 1, 1, QDate(2020, 1, 1));
        QVERIFY_THROWS_EXCEPTION(DbError, SalaryRaise::apply(dmod(), {}, 10));
        // 00001 keeps its original wages, so no part of the failed raise is stored.
        QCOMPARE(wages(QStringLiteral("00001")), QStringLiteral("10000.000000 null 40.000000"));
    }

    void raiseWindow()
    {
        TMaasArtirF window(m_install->session);
        QCOMPARE(window.windowTitle(), QStringLiteral("Personel Maaş Zammı"));
        // Preview is available as soon as the window opens.
        QVERIFY(namedChild<QPushButton>(&window, "previewButton")->isEnabled());
        // "010" is read as 10, and the card range ends at 50.
        namedChild<QLineEdit>(&window, "rate")->setText(QStringLiteral("010"));
        namedChild<QLineEdit>(&window, "cardTo")->setText(QStringLiteral("50"));
        namedChild<QPushButton>(&window, "raiseButton")->click();
        QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Personel Maaş Zammı"));
        QCOMPARE(m_install->dialogs.lastText(),
                 QStringLiteral("Personel maaş zamları başarıyla tamamlandı..!"));
        // 00050 is inside the range and gets 10 percent; 00060 is outside and keeps its wages.
        QCOMPARE(wages(QStringLiteral("00050")), QStringLiteral("9900.000000 9000.000000 44.000000"));
        QCOMPARE(wages(QStringLiteral("00060")), QStringLiteral("4500.000000 4000.000000 20.000000"));
    }

    void serviceLength_data()
    {
        QTest::addColumn<QDate>("hired");
        QTest::addColumn<QDate>("at");
        QTest::addColumn<QString>("length");
        // The expected lengths agree with splitting the day count into 365-day years and 30-day
        // months, printed as year.month.day: 799 = 2 × 365 + 2 × 30 + 9.
        QTest::newRow("799 days") << QDate(2000, 1, 1) << QDate(2002, 3, 10) << QStringLiteral("2.2.9");
        QTest::newRow("same day") << QDate(2001, 1, 1) << QDate(2001, 1, 1) << QStringLiteral("0.0.0");
        QTest::newRow("30 days") << QDate(2001, 1, 1) << QDate(2001, 1, 31) << QStringLiteral("0.1.0");
        QTest::newRow("365 days") << QDate(2001, 1, 1) << QDate(2002, 1, 1) << QStringLiteral("1.0.0");
    }
    void serviceLength()
    {
        QFETCH(QDate, hired);
        QFETCH(QDate, at);
        QFETCH(QString, length);
        QCOMPARE(ServiceLength::length(hired, at), length);
    }

    // 01.01.2020 to 10.03.2022 is 366 + 365 + 31 + 28 + 9 = 799 days: 2.2.9. People who left are listed; a
    // name of 36 characters loses its last one.
    void serviceLengthList()
    {
        // Keeps only 00070, who has left, to show that leavers are listed.
        dmod().exec(QStringLiteral("DELETE FROM KIMLIK WHERE PS <> 70"));
        addPerson(2, QStringLiteral("00002"), 0, {}, {}, 1, QDate(2020, 1, 1));
        // Name and surname give 15 + 1 + 20 = 36 characters, so the listing drops the final "İ".
        dmod().exec(QStringLiteral("UPDATE KIMLIK SET AD = ?, SOYAD = ? WHERE PS = 2"),
                    {QStringLiteral("ABCDEFGHIJKLMNO"), QStringLiteral("PQRSTUVWXYZABCDEFGHİ")});
        TPerKidemF window(m_install->session);
        // Lengths run to this date even for 00070, whose leaving date is later: 1164 days give
        // 3.2.9.
        namedChild<QDateEdit>(&window, "at")->setDate(QDate(2022, 3, 10));
        // compute writes the listing and returns its path under the installation's Temp folder.
        const QString path = window.compute();
        QCOMPARE(path, m_install->home() + QStringLiteral("/Temp/Kıdem.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file ends with a newline, hence the empty last element.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(
            lines,
            (QStringList{ServiceLength::Heading, QString(76, QLatin1Char('-')),
                         QStringLiteral("00002      ABCDEFGHIJKLMNO PQRSTUVWXYZABCDEFGH01.01.2020     2.2.9"),
                         QStringLiteral("00070      Ad00070 Soyad00070                 01.01.2019     3.2.9"),
                         QString()}));
    }
};

QTEST_MAIN(RaiseTest)
#include "tst_raise.moc"
