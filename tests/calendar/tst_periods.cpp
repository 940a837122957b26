/*
 * Exercises the period definition rules and their window against a test installation's database.
 * PeriodRules is driven through its public entry: each test fills `entry`, calls add, change,
 * remove or removeAll, then reads back DONEM rows and the messages the recording dialogs
 * collected. GRUP and BORDRO rows are inserted once for all tests, while DONEM is emptied before
 * each one, so every test starts with no periods. The dialogs object is shared: tests clear its
 * shown list before the step they check and queue `answers` for confirmation questions. The two
 * window tests open Tdonemf on the same session and check the day count, saving and how a stored
 * row is displayed.
 */
#include "DefinitionFixture.h"

#include "calendar/ClockInput.h"
#include "calendar/PeriodRules.h"
#include "calendar/ui/Tdonemf.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>
#include <functional>

using Mutation = std::function<void(PeriodRules::Entry &)>;
// Registers the std::function type so checks_data can carry a mutation in a QTest data column.
Q_DECLARE_METATYPE(Mutation)

namespace {

// Builds an entry that passes every check, so each data row in checks_data spoils exactly one
// field. The group and payroll codes refer to rows inserted in initTestCase.
PeriodRules::Entry periodEntry(const QString &name, const QDate &start, const QDate &end)
{
    PeriodRules::Entry entry;
    entry.name = name;
    entry.group = 1; // "Merkez"
    entry.start = start;
    entry.end = end;
    // Stored as minutes: "01:30" is 1 × 60 + 30 = 90, which checks reads back from ACESAAT.
    entry.shortfallTime = QStringLiteral("01:30");
    entry.shortfallField = 1; // "Normal Çalışma"
    // Read back from SSKACE in checks.
    entry.shortfallDays = 2;
    entry.surplusTime = QStringLiteral("00:00");
    entry.surplusField = 2; // "Fazla Mesai"
    return entry;
}

} // namespace

class PeriodsTest : public DefinitionFixture
{
    Q_OBJECT

public:
    // The table name given here is DONEM, the table init empties and the row counts read.
    PeriodsTest()
        : DefinitionFixture(QStringLiteral("DONEM"))
    {}

private:
    // Returns the AD column in the order rules.rows() yields it, so the tests can compare both the
    // sort order and the effect of the between filter.
    QStringList names(PeriodRules &rules) const
    {
        QStringList list;
        for (const QSqlRecord &row : rules.rows())
            list << row.value(QStringLiteral("AD")).toString();
        return list;
    }

private slots:
    // Runs once. Groups 1 "Merkez" and 2 "Üretim", and payroll fields 1 and 2, stay for every
    // test; the window tests see them as combo entries.
    void initTestCase()
    {
        m_install = std::make_unique<TestInstallation>();
        QVERIFY2(m_install->ok(), qPrintable(m_install->error()));
        dmod().exec(QStringLiteral("INSERT INTO GRUP (KOD, AD) VALUES (1, 'Merkez')"));
        dmod().exec(QStringLiteral("INSERT INTO GRUP (KOD, AD) VALUES (2, 'Üretim')"));
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (1, 'Normal Çalışma', 'N')"));
        dmod().exec(QStringLiteral("INSERT INTO BORDRO (KOD, AD, BKOD) VALUES (2, 'Fazla Mesai', 'M')"));
    }
    // Only DONEM is cleared between tests; the group and payroll rows from initTestCase remain.
    void init() { emptyTables({"DONEM"}); }

    // Every check in its order, on "K&aydet" and on "&Değiştir" (of "Ocak", next to "Şubat").
    void checks_data()
    {
        // `changing` chooses change() on "Ocak" over add() of a new "Mart". An empty `title` means
        // success is expected. `field` is the expected refusedField(), or -1 when nothing is
        // refused.
        QTest::addColumn<bool>("changing");
        QTest::addColumn<Mutation>("mutate");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");

        const QString blank =
            QStringLiteral("Dönem adı alanını boş bırakamazsınız. Lütfen dönem adını girin..!");
        const QString taken =
            QStringLiteral("Girmiş olduğunuz dönem adıyla kayıtlı bir tanımlama var. Lütfen dönem "
                           "adını değiştirin..!");
        const QString noGroup = QStringLiteral("Grup adı bulunamadı. Kaydetme işlem iptal edildi.");
        const QString noField =
            QStringLiteral("Bordro alanlarından birisi eksik. Kaydetme işlem iptal edildi.");
        // A single space counts as blank, so the name is trimmed before the check. Add and change
        // use different titles but the same text.
        QTest::newRow("blank name on add") << false << Mutation([](auto &e) { e.name = QStringLiteral(" "); })
                                           << "Eksik Bilgi" << blank << int(PeriodRules::Name);
        QTest::newRow("blank name on change") << true << Mutation([](auto &e) { e.name.clear(); })
                                              << "Eksik Alan Adı" << blank << int(PeriodRules::Name);
        // Clashing with the stored "Şubat" is refused on add and on change alike.
        QTest::newRow("duplicate on add")
            << false << Mutation([](auto &e) { e.name = QStringLiteral("Şubat"); }) << "Alan Adı Çakışması"
            << taken << int(PeriodRules::Name);
        QTest::newRow("duplicate on change")
            << true << Mutation([](auto &e) { e.name = QStringLiteral("Şubat"); }) << "Alan Adı Çakışması"
            << taken << int(PeriodRules::Name);
        // Keeping its own name on change is not a clash, so the duplicate check leaves out the row
        // being changed. This is the only row expected to succeed.
        QTest::newRow("own name on change")
            << true << Mutation([](auto &) {}) << QString() << QString() << -1;
        // Group code 0 stands for no group chosen.
        QTest::newRow("no group chosen") << false << Mutation([](auto &e) { e.group = 0; }) << "Eksik Bilgi"
                                         << noGroup << int(PeriodRules::Group);
        // Either payroll field left at 0 gives the same text; only refusedField tells them apart.
        QTest::newRow("no shortfall field") << true << Mutation([](auto &e) { e.shortfallField = 0; })
                                            << "Eksik Bilgi" << noField << int(PeriodRules::ShortfallField);
        QTest::newRow("no surplus field") << false << Mutation([](auto &e) { e.surplusField = 0; })
                                          << "Eksik Bilgi" << noField << int(PeriodRules::SurplusField);
        // Minutes above 59 are refused with ClockInput's own title and text, pointing at the
        // surplus time field.
        QTest::newRow("surplus minutes past 59")
            << false << Mutation([](auto &e) { e.surplusTime = QStringLiteral("10:60"); })
            << ClockInput::InvalidTitle << ClockInput::InvalidDuration << int(PeriodRules::SurplusTime);
    }
    void checks()
    {
        QFETCH(bool, changing);
        QFETCH(Mutation, mutate);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, field);

        // Two periods are stored first, so there is a second name to clash with and a row to
        // change.
        PeriodRules rules(dmod(), dialogs());
        rules.entry = periodEntry(QStringLiteral("Ocak"), QDate(2026, 1, 1), QDate(2026, 1, 31));
        QVERIFY(rules.add());
        rules.entry = periodEntry(QStringLiteral("Şubat"), QDate(2026, 2, 1), QDate(2026, 2, 28));
        QVERIFY(rules.add());
        // Snapshot of "Ocak" before the check; a refused change must leave it identical.
        const QSqlRecord before = stored(QStringLiteral("Ocak"));
        // Clears the messages from the setup adds, so only messages from the step under test are
        // counted.
        dialogs().shown.clear();

        // March dates and group 2 differ from the stored "Ocak", so a successful change shows that
        // every column was rewritten.
        rules.entry = periodEntry(changing ? QStringLiteral("Ocak") : QStringLiteral("Mart"),
                                  QDate(2026, 3, 1), QDate(2026, 3, 31));
        rules.entry.group = 2; // "Üretim"
        mutate(rules.entry);
        // change() works on the row picked from the list; add() returns an optional that holds a
        // value only on success.
        const bool done =
            changing ? rules.change(listed(rules, QStringLiteral("Ocak"))) : rules.add().has_value();

        // Success path: no message is shown, and "Ocak" now carries the new dates, group, fields
        // and 90 minutes of shortfall time.
        if (title.isEmpty()) {
            QVERIFY(done);
            QVERIFY(dialogs().shown.isEmpty());
            const QSqlRecord row = stored(QStringLiteral("Ocak"));
            QCOMPARE(row.value(QStringLiteral("BASTAR")).toDate(), QDate(2026, 3, 1));
            QCOMPARE(row.value(QStringLiteral("BITTAR")).toDate(), QDate(2026, 3, 31));
            QCOMPARE(row.value(QStringLiteral("GRUP")).toInt(), 2);
            QCOMPARE(row.value(QStringLiteral("ACESAAT")).toInt(), 90);
            QCOMPARE(row.value(QStringLiteral("EBALAN")).toInt(), 1);
            QCOMPARE(row.value(QStringLiteral("CBALAN")).toInt(), 2);
            QCOMPARE(row.value(QStringLiteral("SSKACE")).toInt(), 2);
            QCOMPARE(row.value(QStringLiteral("SSKACF")).toInt(), 0);
            return;
        }
        // Failure path: exactly one error message is shown, no row is added (the count stays 2)
        // and "Ocak" is untouched.
        QVERIFY(!done);
        QCOMPARE(dialogs().shown.size(), 1);
        QCOMPARE(dialogs().shown.first().kind, QStringLiteral("error"));
        QCOMPARE(dialogs().lastTitle(), title);
        QCOMPARE(dialogs().lastText(), text);
        QCOMPARE(rules.refusedField(), field);
        QCOMPARE(dmod().scalar(QStringLiteral("SELECT COUNT(*) FROM DONEM")).toInt(), 2);
        QCOMPARE(stored(QStringLiteral("Ocak")), before);
    }

    // "Arasındaki Dönemler" lists the periods lying wholly inside the two dates, by start and name.
    void between()
    {
        PeriodRules rules(dmod(), dialogs());
        // Inserted out of order. The two "Mart" rows share a start date to show the name tiebreak.
        // "Ocak sonu" starts before the range and "Nisan başı" ends after it.
        const QList<std::tuple<const char *, QDate, QDate>> periods{
            {"Mart B", QDate(2026, 3, 1), QDate(2026, 3, 31)},
            {"Mart A", QDate(2026, 3, 1), QDate(2026, 3, 31)},
            {"Şubat", QDate(2026, 2, 1), QDate(2026, 2, 28)},
            {"Ocak sonu", QDate(2026, 1, 20), QDate(2026, 2, 19)},
            {"Nisan başı", QDate(2026, 3, 20), QDate(2026, 4, 19)}};
        for (const auto &[name, start, end] : periods) {
            rules.entry = periodEntry(QString::fromUtf8(name), start, end);
            QVERIFY(rules.add());
        }
        // With no filter, rows sort by start date then name: Jan 20, Feb 1, Mar 1 (A before B),
        // Mar 20.
        QCOMPARE(names(rules), QStringList({"Ocak sonu", "Şubat", "Mart A", "Mart B", "Nisan başı"}));
        // For 1 Feb – 31 Mar, "Ocak sonu" is dropped though it ends on 19 Feb, and "Nisan başı" is
        // dropped though it starts on 20 Mar. Both ends must lie inside, and the bounds are
        // inclusive: "Şubat" starts on 1 Feb and "Mart" ends on 31 Mar.
        rules.between = std::make_pair(QDate(2026, 2, 1), QDate(2026, 3, 31));
        QCOMPARE(names(rules), QStringList({"Şubat", "Mart A", "Mart B"}));
    }

    void removeAsks()
    {
        PeriodRules rules(dmod(), dialogs());
        for (const QString &name : {QStringLiteral("Ocak"), QStringLiteral("Şubat")}) {
            rules.entry = periodEntry(name, QDate(2026, 1, 1), QDate(2026, 1, 31));
            QVERIFY(rules.add());
        }
        // No answer is queued, so the warning is declined: remove returns false and "Ocak" stays,
        // as the later successful remove shows.
        QVERIFY(!rules.remove(listed(rules, QStringLiteral("Ocak"))));
        QCOMPARE(dialogs().lastTitle(), QStringLiteral("Uyarı"));
        QCOMPARE(dialogs().lastText(),
                 QStringLiteral("Ocak adlı döneme ait tüm bilgileri silmek istediğinizden eminmisiniz ?"));
        // One queued yes answers one question; each call needs its own.
        dialogs().answers = {true};
        QVERIFY(rules.remove(listed(rules, QStringLiteral("Ocak"))));
        QCOMPARE(names(rules), QStringList{QStringLiteral("Şubat")});
        dialogs().answers = {true};
        // removeAll asks its own question and then empties the table.
        QVERIFY(rules.removeAll());
        QCOMPARE(dialogs().lastText(),
                 QStringLiteral("Tüm dönem bilgilerini silmek istedğinizden emin misiniz ?"));
        QVERIFY(names(rules).isEmpty());
    }

    // "Toplam Gün Sayısı" follows both dates before anything is saved; a new entry keeps the other fields.
    void windowDayCount()
    {
        // The window opens with today in the start date and a count of 1, so both ends are
        // counted.
        Tdonemf window(m_install->session);
        window.show();
        auto *page = window.findChild<PeriodsPage *>();
        auto *start = window.findChild<QDateEdit *>(QStringLiteral("start"));
        auto *end = window.findChild<QDateEdit *>(QStringLiteral("end"));
        auto *dayCount = window.findChild<QLineEdit *>(QStringLiteral("dayCount"));
        QCOMPARE(start->date(), QDate::currentDate());
        QCOMPARE(dayCount->text(), QStringLiteral("1"));
        // With DONEM empty there is no row to change, so Change starts disabled.
        QVERIFY(!page->button(DefinitionPage::Change)->isEnabled());

        page->button(DefinitionPage::NewEntry)->click();
        start->setDate(QDate(2026, 2, 1));
        end->setDate(QDate(2026, 2, 28));
        // The count is inclusive: 1 to 28 Feb gives 27 days apart + 1 = 28.
        QCOMPARE(dayCount->text(), QStringLiteral("28"));
        start->setDate(QDate(2026, 2, 10));
        // 10 to 28 Feb: 18 + 1 = 19.
        QCOMPARE(dayCount->text(), QStringLiteral("19"));
        end->setDate(QDate(2026, 2, 9));
        // An end before the start shows 0, not a negative count.
        QCOMPARE(dayCount->text(), QStringLiteral("0"));
        end->setDate(QDate(2028, 2, 29));
        // The range crosses the 29 Feb 2028 leap day, so the expected value is computed with
        // daysTo + 1.
        QCOMPARE(dayCount->text(), QString::number(QDate(2026, 2, 10).daysTo(QDate(2028, 2, 29)) + 1));

        auto *name = window.findChild<QLineEdit *>(QStringLiteral("name"));
        // Typed with surrounding quote characters, yet the stored name read below is "Şubat 2026",
        // so the quotes do not reach the stored name.
        name->insert(QStringLiteral("Şubat "));
        QTest::keyClicks(name, QStringLiteral("\"2026\""));
        // Index 1 of the group combo is "Üretim", stored as group code 2.
        window.findChild<QComboBox *>(QStringLiteral("group"))->setCurrentIndex(1);
        window.findChild<QComboBox *>(QStringLiteral("shortfallField"))->setCurrentIndex(0);
        window.findChild<QComboBox *>(QStringLiteral("surplusField"))->setCurrentIndex(1);
        // 10 Feb to 9 Mar: 19 days in February + 9 in March = 28, the count checked after saving.
        end->setDate(QDate(2026, 3, 9));
        page->button(DefinitionPage::Save)->click();
        // An empty list means the save passed every check; otherwise the message text is printed.
        QVERIFY2(dialogs().shown.isEmpty(), qPrintable(dialogs().lastText()));
        const QSqlRecord row = stored(QStringLiteral("Şubat 2026"));
        QCOMPARE(row.value(QStringLiteral("BASTAR")).toDate(), QDate(2026, 2, 10));
        QCOMPARE(row.value(QStringLiteral("BITTAR")).toDate(), QDate(2026, 3, 9));
        QCOMPARE(row.value(QStringLiteral("GRUP")).toInt(), 2);
        // The shortfall time and days were never typed, so they are saved as 0.
        QCOMPARE(row.value(QStringLiteral("ACESAAT")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("SSKACE")).toInt(), 0);
        QCOMPARE(dayCount->text(), QStringLiteral("28"));

        // A new entry clears the name only.
        page->button(DefinitionPage::NewEntry)->click();
        QVERIFY(window.findChild<QLineEdit *>(QStringLiteral("name"))->text().isEmpty());
        // The start date and group survive the new entry, and only the name is emptied.
        QCOMPARE(start->date(), QDate(2026, 2, 10));
        QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("group"))->currentText(),
                 QStringLiteral("Üretim"));
    }

    // A stored period shows in the fields as stored: lists by code, minutes as "HH:MM".
    void windowShowsRow()
    {
        // Written straight to DONEM: ACESAAT 90 should show as "01:30" and ACFSAAT 605 (10 × 60 +
        // 5) as "10:05". EBALAN 2 fills the shortfall field and CBALAN 1 the surplus field. SSKACE
        // and SSKACF give the two day counts, and GRUP 2 is "Üretim".
        dmod().exec(
            QStringLiteral("INSERT INTO DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, ACFSAAT, "
                           "SSKACF, EBALAN, CBALAN, GRUP) VALUES (1, 'Mart', ?, ?, 90, 3, 605, 1, 2, 1, 2)"),
            {QDate(2026, 3, 1), QDate(2026, 3, 31)});
        // The stored row is shown as soon as the window opens, with no selection step.
        Tdonemf window(m_install->session);
        window.show();
        const auto text = [&](const char *name) {
            return window.findChild<QLineEdit *>(QLatin1String(name))->displayText();
        };
        const auto choice = [&](const char *name) {
            return window.findChild<QComboBox *>(QLatin1String(name))->currentText();
        };
        const auto days = [&](const char *name) {
            return window.findChild<QSpinBox *>(QLatin1String(name))->value();
        };
        QCOMPARE(text("name"), QStringLiteral("Mart"));
        QCOMPARE(choice("group"), QStringLiteral("Üretim"));
        QCOMPARE(window.findChild<QDateEdit *>(QStringLiteral("start"))->date(), QDate(2026, 3, 1));
        QCOMPARE(window.findChild<QDateEdit *>(QStringLiteral("end"))->date(), QDate(2026, 3, 31));
        // 1 to 31 March inclusive.
        QCOMPARE(text("dayCount"), QStringLiteral("31"));
        QCOMPARE(text("shortfallTime"), QStringLiteral("01:30"));
        QCOMPARE(choice("shortfallField"), QStringLiteral("Fazla Mesai"));
        QCOMPARE(days("shortfallDays"), 3);
        QCOMPARE(text("surplusTime"), QStringLiteral("10:05"));
        QCOMPARE(choice("surplusField"), QStringLiteral("Normal Çalışma"));
        QCOMPARE(days("surplusDays"), 1);
    }
};

QTEST_MAIN(PeriodsTest)
#include "tst_periods.moc"
