/*
 * Tests leave records against a test installation: the form checks, writing rows for one or many
 * people over a date range, corrections, loading a stored record, the entry and correction
 * windows, and the daily computation crediting entered leave. initTestCase builds one installation
 * with payroll fields, two groups, a day shift and three people, the third of whom is not among
 * the active people listed by default. init empties the leave, daily, punch and plan tables and
 * the recorded dialogs before each test, so SIRA numbering and dialog counts start fresh. Most
 * checks flatten OZELIZIN rows to strings with leaveRows and compare them whole.
 */
#include "../attendance/DailyFixture.h"
#include "TestInstallation.h"

#include "attendance/DailyComputation.h"
#include "payroll/LeaveRecords.h"
#include "payroll/ui/TIzinDuzeltF.h"
#include "payroll/ui/TIzinEkleF.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/PersonChooser.h"
#include "widgets/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace DailyFixture;

// Leave records: the checks of both windows, entering for one and for many people over a range, corrections,
// and the daily computation crediting what was entered.
class LeaveTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_install;
    // Reference day used by most tests; the stored and expected rows show it as "10.03.2026".
    const QDate m_10{2026, 3, 10};

    // Valid only after initTestCase has created m_install.
    const TDmod &dmod() const { return m_install->dmod; }

    // Renders a database value as comparable text: null becomes "null", a date or date-time
    // becomes dd.MM.yyyy with any time dropped, anything else uses toString. For example,
    // QDate(2026, 3, 10) gives "10.03.2026".
    static QString shown(const QVariant &value)
    {
        if (value.isNull())
            return QStringLiteral("null");
        if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime)
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        return value.toString();
    }

    // Every leave row in SIRA order as "SIRA PKNO TARIH BASSAAT BASDAKIKA BITSAAT BITDAKIKA SURESAAT
    // SUREDAKIKA EBALAN MAZERET TIP OTOCIK".
    QStringList leaveRows()
    {
        // The column order here must match the count of 13 in the loop below and the layout of
        // every expected row string in this file.
        QSqlQuery query = dmod().exec(QStringLiteral(
            "SELECT SIRA, PKNO, TARIH, BASSAAT, BASDAKIKA, BITSAAT, BITDAKIKA, SURESAAT, SUREDAKIKA, EBALAN, "
            "MAZERET, TIP, OTOCIK FROM OZELIZIN ORDER BY SIRA"));
        QStringList rows;
        while (query.next()) {
            QStringList values;
            // Reads all 13 selected columns; changing the SELECT without changing this count would
            // cut off or overrun the row.
            for (int i = 0; i < 13; ++i)
                values << shown(query.value(i));
            rows << values.join(QLatin1Char(' '));
        }
        return rows;
    }

    // Paid hourly leave from the 10th to the 12th, 09:00-11:30, with fullDay and credited left at
    // their defaults; entering overrides the dates, fullDay and credited.
    static LeaveForm hourlyForm()
    {
        LeaveForm form;
        form.paid = true;
        form.startDate = QDate(2026, 3, 10);
        form.endDate = QDate(2026, 3, 12);
        form.startTime = QStringLiteral("09:00");
        form.endTime = QStringLiteral("11:30");
        form.reason = QStringLiteral("Özel");
        form.fieldName = QStringLiteral("Yıllık İzin");
        return form;
    }

    // Hourly leave 09:00-11:30 on the 10th, paid, "Özel", field 5.
    void addStoredLeave()
    {
        // correcting and correctionWindow address the first row stored this way as SIRA 1.
        addLeave(dmod(), hourlyLeaveValues(0, QStringLiteral("00001"), m_10, QStringLiteral("09:00"),
                                           QStringLiteral("11:30"), 5, QStringLiteral("Özel")));
    }

private slots:
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        // Stops the whole suite with the installation's own error text, since every test needs the
        // database.
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        addStandardFields(dmod());
        // Group names matter for entryWindowForMany, which filters on "Üretim" to narrow the list
        // to the group 2 people.
        addGroup(dmod(), 1, QStringLiteral("Merkez"), {{QStringLiteral("Merkez"), 360, 660, 240}});
        addGroup(dmod(), 2, QStringLiteral("Üretim"), {{QStringLiteral("Sabah"), 360, 660, 240}});
        addShift(dmod(), dayShift(1));
        // 00001 belongs to group 1; 00002 and 00003 belong to group 2, and 00003 carries dates
        // that end on 30.06.2025.
        addPerson(dmod(), {QStringLiteral("00001"), 1, 7});
        addPerson(dmod(), {QStringLiteral("00002"), 2, 7});
        addPerson(dmod(), {QStringLiteral("00003"), 2, 7, QDate(2020, 1, 1), QDate(2025, 6, 30)});
    }

    void init()
    {
        // Clearing these tables resets SIRA numbering, so entering expects new rows after the
        // seeded SIRA 7 and the window tests expect rows from 1.
        for (const char *table : {"OZELIZIN", "PUANTAJ", "GIRCIK", "PLANA"})
            dmod().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Without this, dialogs from earlier tests would break the exact dialog counts and the
        // lastText checks.
        m_install->dialogs.shown.clear();
    }

    void checks_data()
    {
        // Each row gives one form and the single input that check must report, together with its
        // dialog text or an empty text when nothing fails.
        QTest::addColumn<bool>("fullDay");
        QTest::addColumn<bool>("autoExit");
        QTest::addColumn<QString>("credited");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("message");

        const QString y = QStringLiteral("Yıllık İzin");
        // The empty text of a time mask, which stands for a time that was not typed.
        const QString none = QStringLiteral("__:__");
        const QString credited =
            QStringLiteral("Hakedilien süre alanını boş bırakamazsınız. Lütfen hakedilien "
                           "süreyi giriniz..!");
        const QString start =
            QStringLiteral("İzin başlangıç saati alanını boş bırakamazsınız. Lütfen başlangıç "
                           "saatini giriniz..!");
        const QString end =
            QStringLiteral("İzin bitiş saati alanını boş bırakamazsınız. Lütfen bitiş saatini "
                           "giriniz..!");
        const QString field = QStringLiteral("İzinin ekleneceği bordro alanını boş bırakamazsınız. Lütfen "
                                             "ekleneceği bordro alanını belirtiniz..!");
        using I = LeaveRecords::Input;
        // The field is empty too, but the credited time is reported because it is checked first,
        // and only one dialog appears.
        QTest::newRow("full day without credited time, before everything else")
            << true << false << "00:00" << none << none << "" << int(I::Credited) << credited;
        // With a credited time, a full-day form passes even though both clocks are empty.
        QTest::newRow("full day ignores the clocks")
            << true << false << "07:30" << none << none << y << int(I::None) << "";
        QTest::newRow("hourly without start")
            << false << false << "00:00" << none << "11:00" << y << int(I::StartTime) << start;
        // A partly typed mask such as "1_:__" is reported the same way as an empty start.
        QTest::newRow("hourly start that is no time counts as missing")
            << false << false << "00:00"
            << "1_:__"
            << "11:00" << y << int(I::StartTime) << start;
        QTest::newRow("hourly without end") << false << false << "00:00"
                                            << "09:00" << none << y << int(I::EndTime) << end;
        // Automatic exit lets the end time stay empty, so the next missing input, the payroll
        // field, is reported.
        QTest::newRow("automatic exit needs no end, but a field")
            << false << true << "00:00"
            << "09:00" << none << "" << int(I::Field) << field;
        QTest::newRow("hourly complete") << false << false << "00:00"
                                         << "09:00"
                                         << "11:00" << y << int(I::None) << "";
    }

    void checks()
    {
        QFETCH(bool, fullDay);
        QFETCH(bool, autoExit);
        QFETCH(QString, credited);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, field);
        QFETCH(int, failed);
        QFETCH(QString, message);
        LeaveForm form;
        form.fullDay = fullDay;
        form.autoExit = autoExit;
        form.credited = credited;
        form.startTime = start;
        form.endTime = end;
        form.fieldName = field;
        // check returns the failing input as LeaveRecords::Input; it is compared as int because
        // the data column holds an int.
        QCOMPARE(int(LeaveRecords::check(m_install->dialogs, form)), failed);
        // An empty message means no dialog at all; otherwise exactly one error dialog with the
        // missing-field title and the expected text.
        if (message.isEmpty()) {
            QVERIFY(m_install->dialogs.shown.isEmpty());
        } else {
            QCOMPARE(m_install->dialogs.shown.size(), 1);
            QCOMPARE(m_install->dialogs.shown.first().kind, QStringLiteral("error"));
            QCOMPARE(m_install->dialogs.lastTitle(), QStringLiteral("Eksik Alan Bilgisi"));
            QCOMPARE(m_install->dialogs.lastText(), message);
        }
    }

    // A row of another person holds SIRA 7, so new rows number on from 8.
    void entering_data()
    {
        // The full-day credited time is always "07:30"; the other form values come from
        // hourlyForm.
        QTest::addColumn<bool>("fullDay");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QStringList>("rows");

        // Tails of the expected rows. Clock times are also stored as minutes: 09:00 is 9*60 = 540
        // and 11:30 is 11*60+30 = 690, and the credited 07:30 is 450. Both tails carry field 5,
        // reason "Özel", pay type "Ücretli" and OTOCIK 0.
        const QString hourly = QStringLiteral("09:00 540 11:30 690 null null 5 Özel Ücretli 0");
        const QString fullDay = QStringLiteral("null null null null 07:30 450 5 Özel Ücretli 0");
        const QDate d10(2026, 3, 10), d12(2026, 3, 12);
        // An hourly leave writes only the start date, even when the end date is two days later.
        QTest::newRow("hourly over a range writes the start day only")
            << false << d10 << d12 << QStringList{"00001"}
            << QStringList{QStringLiteral("8 00001 10.03.2026 ") + hourly};
        QTest::newRow("full day 10th to 12th writes three days")
            << true << d10 << d12 << QStringList{"00001"}
            << QStringList{QStringLiteral("8 00001 10.03.2026 ") + fullDay,
                           QStringLiteral("9 00001 11.03.2026 ") + fullDay,
                           QStringLiteral("10 00001 12.03.2026 ") + fullDay};
        // An end date before the start date still writes the start day once and nothing more.
        QTest::newRow("end before start writes the start day")
            << true << d12 << d10 << QStringList{"00001"}
            << QStringList{QStringLiteral("8 00001 12.03.2026 ") + fullDay};
        // The empty card writes nothing and takes no SIRA, so 00002 gets 8.
        QTest::newRow("an empty card is skipped")
            << false << d10 << d10 << QStringList{"", "00002"}
            << QStringList{QStringLiteral("8 00002 10.03.2026 ") + hourly};
        // Sunday the 15th gets its row like any other day.
        QStringList fifteen;
        // Builds the expected rows in card order as given, then day 13 to 17 for each card,
        // numbering SIRA from 8 to 22; the day numbers are two digits, so they match the dd
        // format.
        int sequence = 8;
        for (const char *card : {"00003", "00001", "00002"}) {
            for (int day = 13; day <= 17; ++day)
                fifteen
                    << QStringLiteral("%1 %2 %3.03.2026 ").arg(sequence++).arg(QLatin1String(card)).arg(day) +
                           fullDay;
        }
        QTest::newRow("three people five days: fifteen rows by person, then day")
            << true << QDate(2026, 3, 13) << QDate(2026, 3, 17) << QStringList{"00003", "00001", "00002"}
            << fifteen;
    }

    void entering()
    {
        QFETCH(bool, fullDay);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, rows);
        // Seeds a row of a person outside the test with SIRA 7, so the rows added below must
        // number on from 8.
        QVariantList other = fullDayLeaveValues(7, QStringLiteral("00009"), m_10, 60, 5, QStringLiteral("x"));
        dmod().exec(leaveInsert(), other);

        LeaveForm form = hourlyForm();
        form.fullDay = fullDay;
        form.startDate = start;
        form.endDate = end;
        form.credited = QStringLiteral("07:30");
        int progressCalls = 0;
        // add returns the number of rows it wrote and calls the progress callback once per row, so
        // both counts equal the expected row count.
        QCOMPARE(LeaveRecords::add(dmod(), cards, form, [&](int) { ++progressCalls; }), rows.size());
        QCOMPARE(progressCalls, rows.size());
        QStringList stored = leaveRows();
        // Drops the seeded SIRA 7 row, which comes first in SIRA order.
        stored.removeFirst();
        QCOMPARE(stored, rows);
    }

    void correcting_data()
    {
        QTest::addColumn<bool>("fullDay");
        QTest::addColumn<bool>("autoExit");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("credited");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("row");

        // The correction moves the record to the 11th with field 6, reason "Hasta" and unpaid
        // "Ücretsiz"; 08:15 is stored as 495 minutes and 10:00 as 600.
        QTest::newRow("hourly times, date, field, reason and pay type")
            << false << false << "08:15"
            << "10:00"
            << "00:00" << false << "1 00001 11.03.2026 08:15 495 10:00 600 null null 6 Hasta Ücretsiz 0";
        // With automatic exit the typed 17:00 is not kept: the end columns are null and OTOCIK is
        // -1, while 13:00 is stored as 780.
        QTest::newRow("automatic exit drops the typed end")
            << false << true << "13:00"
            << "17:00"
            << "00:00" << true << "1 00001 11.03.2026 13:00 780 null null null null 6 Hasta Ücretli -1";
        // Turning the record into full-day leave nulls all four clock columns and stores the
        // credited 08:00 as 480.
        QTest::newRow("hourly becomes full day")
            << true << false << "09:00"
            << "11:30"
            << "08:00" << true << "1 00001 11.03.2026 null null null null 08:00 480 6 Hasta Ücretli 0";
    }

    void correcting()
    {
        QFETCH(bool, fullDay);
        QFETCH(bool, autoExit);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, credited);
        QFETCH(bool, paid);
        QFETCH(QString, row);
        addStoredLeave();
        addStoredLeave(); // another record of the same person stays as it is
        // Saved before the correction so the test can show that the second record of the same
        // person is left unchanged.
        const QString untouched = leaveRows().at(1);

        LeaveForm form;
        form.fullDay = fullDay;
        form.autoExit = autoExit;
        form.paid = paid;
        form.startDate = QDate(2026, 3, 11);
        form.endDate = QDate(2026, 3, 1); // not part of a correction
        form.startTime = start;
        form.endTime = end;
        form.credited = credited;
        form.reason = QStringLiteral("Hasta");
        form.fieldName = QStringLiteral("Ücretsiz İzin");
        // Addresses the record by card and SIRA 1; the expected row keeps SIRA 1 and its place in
        // SIRA order.
        LeaveRecords::correct(dmod(), QStringLiteral("00001"), 1, form);
        QCOMPARE(leaveRows(), (QStringList{row, untouched}));
    }

    // The correction window opens a record as stored: an unknown pay type as unpaid, "-1" as automatic exit,
    // a credited time as full-day leave, the field by its name.
    void loading()
    {
        // A full-day record of 450 credited minutes in field 6; values[11] and values[12] then
        // receive the pay type "Yarım" and the automatic-exit flag "-1".
        QVariantList values =
            fullDayLeaveValues(0, QStringLiteral("00001"), m_10, 450, 6, QStringLiteral("Raporlu"));
        values[11] = QStringLiteral("Yarım");
        values[12] = QStringLiteral("-1");
        addLeave(dmod(), values);
        const LeaveRecords::StoredLeave stored = LeaveRecords::load(dmod(), QStringLiteral("00001"), 1);
        QCOMPARE(stored.card, QStringLiteral("00001"));
        QCOMPARE(stored.form.startDate, m_10);
        QVERIFY(stored.form.fullDay);
        QVERIFY(!stored.form.paid);
        QVERIFY(stored.form.autoExit);
        QCOMPARE(stored.form.credited, QStringLiteral("07:30"));
        // A full-day record loads with an empty start-time mask, since its clock columns are null.
        QCOMPARE(stored.form.startTime, QStringLiteral("__:__"));
        QCOMPARE(stored.form.reason, QStringLiteral("Raporlu"));
        QCOMPARE(stored.form.fieldName, QStringLiteral("Ücretsiz İzin"));
        // Loading a SIRA that has no record gives an empty card instead of failing.
        QVERIFY(LeaveRecords::load(dmod(), QStringLiteral("00001"), 2).card.isEmpty());
    }

    // The entry window for many people: the filter, the chosen lists, a failed check, then the rows.
    void entryWindowForMany()
    {
        // The window is built without a fixed person, so the chooser and filters are open to use.
        TIzinEkleF window(m_install->session);
        auto *chooser = namedChild<PersonChooser>(&window, "chooser");
        auto *filters = namedChild<OrgFilterBar>(&window, "filters");
        // Reads column 0 of the grid again on each call, so it reflects each filter change at
        // once.
        const auto listed = [&] {
            QStringList cards;
            for (int row = 0; row < chooser->personGrid()->model()->rowCount(); ++row)
                cards << chooser->personGrid()->model()->index(row, 0).data().toString();
            return cards;
        };
        QCOMPARE(listed(), (QStringList{"00001", "00002"})); // active people by default
        filters->box(OrgList::Group)->setName(QStringLiteral("Üretim"));
        QCOMPARE(listed(), QStringList{"00002"});
        // Choosing employment0 also lists 00003, whose employment has ended, within the "Üretim"
        // group.
        namedChild<QRadioButton>(&window, "employment0")->setChecked(true);
        QCOMPARE(listed(), (QStringList{"00002", "00003"}));
        // addAll takes the people listed at that moment, 00002 and 00003; clearing the group
        // filter afterwards leaves the chosen list unchanged.
        namedChild<QPushButton>(chooser, "addAll")->click();
        filters->box(OrgList::Group)->clearChoice();
        QCOMPARE(listed(), (QStringList{"00001", "00002", "00003"}));
        WindowKit::selectRow(chooser->personGrid(), 1);
        // Row 1 is 00002, who is already chosen, so the chosen list gains no duplicate.
        namedChild<QPushButton>(chooser, "addOne")->click(); // already chosen
        WindowKit::selectRow(chooser->personGrid(), 0);
        namedChild<QPushButton>(chooser, "addOne")->click();
        // The chosen cards keep the order in which they were added.
        QCOMPARE(chooser->chosen().cards(), (QStringList{"00002", "00003", "00001"}));
        // Selecting a row in the card list also selects the same row in the name list, and
        // removeOne then removes that person, 00003.
        namedChild<QListWidget>(chooser, "chosenCards")->item(1)->setSelected(true);
        QVERIFY(namedChild<QListWidget>(chooser, "chosenNames")->item(1)->isSelected());
        namedChild<QPushButton>(chooser, "removeOne")->click();
        QCOMPARE(chooser->chosen().cards(), (QStringList{"00002", "00001"}));
        QCOMPARE(namedChild<QListWidget>(chooser, "chosenNames")->item(1)->text(),
                 QStringLiteral("Ad00001 Soyad"));

        // Full-day leave disables the clock fields but keeps the end date, since full-day leave
        // can cover a range.
        namedChild<QRadioButton>(&window, "fullDay")->setChecked(true);
        QVERIFY(!namedChild<QLineEdit>(&window, "startTime")->isEnabled());
        QVERIFY(namedChild<QDateEdit>(&window, "endDate")->isEnabled());
        namedChild<QDateEdit>(&window, "startDate")->setDate(m_10);
        namedChild<QDateEdit>(&window, "endDate")->setDate(m_10.addDays(1));
        namedChild<QLineEdit>(&window, "credited")->setText(QStringLiteral("07:30"));
        // No payroll field has been chosen, so the field dialog appears and nothing is written.
        namedChild<QPushButton>(&window, "addButton")->click();
        QCOMPARE(
            m_install->dialogs.lastText(),
            QStringLiteral("İzinin ekleneceği bordro alanını boş bırakamazsınız. Lütfen ekleneceği bordro "
                           "alanını belirtiniz..!"));
        QVERIFY(leaveRows().isEmpty());
        namedChild<ChoiceBox>(&window, "field")->setName(QStringLiteral("Yıllık İzin"));
        namedChild<QPushButton>(&window, "addButton")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // The reason "Belirtin" and the unpaid type were not set here, so these are the window's
        // own defaults; 07:30 is stored as 450.
        const QString rest = QStringLiteral(" null null null null 07:30 450 5 Belirtin Ücretsiz 0");
        // Rows follow the chosen order, 00002 before 00001, and then the days, with SIRA starting
        // at 1 after init.
        QCOMPARE(leaveRows(), (QStringList{QStringLiteral("1 00002 10.03.2026") + rest,
                                           QStringLiteral("2 00002 11.03.2026") + rest,
                                           QStringLiteral("3 00001 10.03.2026") + rest,
                                           QStringLiteral("4 00001 11.03.2026") + rest}));
    }

    // From the personnel window: one fixed person, and the leave right is checked first.
    void entryWindowForOne()
    {
        // Opened for one fixed person, the window starts with that person already chosen.
        TIzinEkleF window(m_install->session, nullptr, QStringLiteral("00001"),
                          QStringLiteral("Ad00001 Soyad"));
        auto *chooser = namedChild<PersonChooser>(&window, "chooser");
        QCOMPARE(chooser->chosen().cards(), QStringList{"00001"});
        // The group filter and the bulk buttons are disabled, since the person is fixed.
        QVERIFY(!namedChild<OrgFilterBar>(&window, "filters")->box(OrgList::Group)->isEnabled());
        QVERIFY(!namedChild<QPushButton>(chooser, "addAll")->isEnabled());
        QVERIFY(!namedChild<QPushButton>(chooser, "removeAll")->isEnabled());
        namedChild<QDateEdit>(&window, "startDate")->setDate(m_10);
        namedChild<QLineEdit>(&window, "startTime")->setText(QStringLiteral("09:00"));
        namedChild<QLineEdit>(&window, "endTime")->setText(QStringLiteral("11:30"));
        namedChild<QRadioButton>(&window, "paid")->setChecked(true);
        namedChild<QComboBox>(&window, "reason")->setEditText(QStringLiteral("Özel"));
        namedChild<ChoiceBox>(&window, "field")->setName(QStringLiteral("Yıllık İzin"));
        namedChild<QPushButton>(&window, "addButton")->click();
        // No end date was set, and the hourly leave is written for the start day only, as SIRA 1.
        QCOMPARE(leaveRows(),
                 QStringList{"1 00001 10.03.2026 09:00 540 11:30 690 null null 5 Özel Ücretli 0"});

        // A new user for whom both windows refuse to open, each showing one "Yetki Kısıtlaması"
        // dialog.
        addTestUser(dmod(), QStringLiteral("AYSE"), QStringLiteral("x"));
        m_install->session.setCurrentUser(QStringLiteral("AYSE"));
        TIzinEkleF::openForPerson(m_install->session, nullptr, QStringLiteral("00001"), QString());
        const bool corrected =
            TIzinDuzeltF::correct(m_install->session, nullptr, QStringLiteral("00001"), {}, {}, 1);
        // The admin user is restored before any check, so a failing check cannot leave later tests
        // running as AYSE.
        m_install->session.setCurrentUser(AdminUser);
        QVERIFY(!corrected);
        // Exactly two dialogs: one from openForPerson and one from the correction, with none from
        // the successful entry above.
        QCOMPARE(m_install->dialogs.shown.size(), 2);
        QCOMPARE(m_install->dialogs.shown.at(0).title, QStringLiteral("Yetki Kısıtlaması"));
        QCOMPARE(m_install->dialogs.shown.at(1).title, QStringLiteral("Yetki Kısıtlaması"));
    }

    void correctionWindow()
    {
        // Stores the hourly leave of 00001 as SIRA 1, which the window then opens.
        addStoredLeave();
        TIzinDuzeltF window(m_install->session, QStringLiteral("00001"), QStringLiteral("Ad00001"),
                            QStringLiteral("Soyad"), 1);
        QCOMPARE(namedChild<QLineEdit>(&window, "cardEdit")->text(), QStringLiteral("00001"));
        QVERIFY(namedChild<QLineEdit>(&window, "cardEdit")->isReadOnly());
        QCOMPARE(namedChild<QDateEdit>(&window, "startDate")->date(), m_10);
        QVERIFY(namedChild<QRadioButton>(&window, "hourly")->isChecked());
        QVERIFY(namedChild<QRadioButton>(&window, "paid")->isChecked());
        QCOMPARE(namedChild<QLineEdit>(&window, "startTime")->text(), QStringLiteral("09:00"));
        QCOMPARE(namedChild<ChoiceBox>(&window, "field")->name(), QStringLiteral("Yıllık İzin"));
        QCOMPARE(namedChild<QComboBox>(&window, "reason")->currentText(), QStringLiteral("Özel"));
        QVERIFY(namedChild<QLineEdit>(&window, "endTime")->isEnabled());
        // Checking automatic exit disables the end time; saving then stores a null end and OTOCIK
        // -1 under the same SIRA.
        namedChild<QCheckBox>(&window, "autoExit")->setChecked(true);
        QVERIFY(!namedChild<QLineEdit>(&window, "endTime")->isEnabled());
        namedChild<QPushButton>(&window, "saveButton")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(leaveRows(),
                 QStringList{"1 00001 10.03.2026 09:00 540 null null null null 5 Özel Ücretli -1"});
    }

    // An entered leave reaches the daily rows: a full day decides the day alone; an hourly leave at the end
    // of the day fills the field and excuses the early leave it covers (day shift 08:00-17:00, lunch 12-13).
    void dailyComputationCredits_data()
    {
        // Each row gives the expected daily values of 00001 for the 10th, formatted as a single
        // string.
        QTest::addColumn<bool>("fullDay");
        QTest::addColumn<QString>("expected");
        // Full-day leave credits all 450 minutes to DAKIKA5 and counts one leave day, with no
        // worked minutes.
        QTest::newRow("full day 07:30") << true
                                        << "DAKIKA1=0 DAKIKA5=450 GUN5=1 STATUS=Yıllık İzin ERKEND=0 "
                                           "DEVAMSIZLIKD=0";
        // Worked 08:00-15:00 is 420 minutes less the 60-minute lunch, 360; leave 15:00-17:00 is
        // 120; the leave covers the early exit, so ERKEND stays 0.
        QTest::newRow("hourly 15:00-17:00 after work 08:00-15:00")
            << false << "DAKIKA1=360 DAKIKA5=120 GUN5=0 STATUS=Yıllık İzin ERKEND=0 DEVAMSIZLIKD=0";
    }

    void dailyComputationCredits()
    {
        QFETCH(bool, fullDay);
        QFETCH(QString, expected);
        // Plans the day shift for the 10th, so the computation has a planned shift to compare
        // against.
        planShift(dmod(), 1, m_10, 1, 1);
        LeaveForm form;
        form.fullDay = fullDay;
        form.startDate = m_10;
        form.endDate = m_10;
        form.credited = QStringLiteral("07:30");
        form.startTime = QStringLiteral("15:00");
        form.endTime = QStringLiteral("17:00");
        form.reason = QStringLiteral("Yıllık İzin");
        form.fieldName = QStringLiteral("Yıllık İzin");
        // Start and end are both the 10th, so exactly one row is written; no progress callback is
        // passed.
        QCOMPARE(LeaveRecords::add(dmod(), {QStringLiteral("00001")}, form), 1);
        // Only the hourly case needs a punch; a full day is decided by the leave alone.
        if (!fullDay)
            addPunch(dmod(), QStringLiteral("00001"),
                     {m_10, QStringLiteral("08:00"), m_10, QStringLiteral("15:00")});

        const DailyRunResult result =
            DailyComputation(dmod()).run({m_10, m_10, QStringLiteral("00001"), QStringLiteral("00001"), {}});
        QVERIFY2(result.succeeded(), qPrintable(result.errorText));
        // COALESCE turns null minutes and days into 0 so they compare as "0"; STATUS is read as
        // stored.
        QSqlQuery row = dmod().exec(
            QStringLiteral(
                "SELECT COALESCE(DAKIKA1, 0), COALESCE(DAKIKA5, 0), COALESCE(GUN5, 0), STATUS, "
                "COALESCE(ERKEND, 0), COALESCE(DEVAMSIZLIKD, 0) FROM PUANTAJ WHERE PKNO = ? AND TARIH = ?"),
            {QStringLiteral("00001"), m_10});
        QVERIFY(row.next());
        QCOMPARE(QStringLiteral("DAKIKA1=%1 DAKIKA5=%2 GUN5=%3 STATUS=%4 ERKEND=%5 DEVAMSIZLIKD=%6")
                     .arg(shown(row.value(0)), shown(row.value(1)), shown(row.value(2)), shown(row.value(3)),
                          shown(row.value(4)), shown(row.value(5))),
                 expected);
        // The computation must have written exactly one daily row for that person and day.
        QVERIFY(!row.next());
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(LeaveTest)
#include "tst_leave.moc"
