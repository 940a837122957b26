/*
 * Tests ActivityFilter::apply on an in-memory log, the TUserInfoF list of one user's activity, and
 * TUserF user maintenance: what a non-admin user sees, the admin's add, change and delete flow,
 * and the protection of the ADMIN row. All tests share one TestInstallation. cleanup clears
 * recorded dialogs and queued answers, deletes every user except ADMIN and makes ADMIN current
 * again. The helpers reach widgets by type, by position among their siblings or by button caption.
 */
#include "TestInstallation.h"
#include "UiTestHelpers.h"

#include "shell/ActivityFilter.h"
#include "shell/UserAccounts.h"
#include "shell/ui/TUserF.h"
#include "shell/ui/TUserInfoF.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

ActivityLog::Entry entry(const QDate &day, int kind, const QString &text)
{
    // Every entry is at 09:30 for user AYSE, so the filter cases differ only in day and kind.
    return {QStringLiteral("AYSE"), QDateTime(day, QTime(9, 30)), kind, text};
}

QStringList texts(const QList<ActivityLog::Entry> &entries)
{
    QStringList list;
    for (const ActivityLog::Entry &e : entries)
        list << e.text;
    return list;
}

// The fields of the user window in form order: name, password, confirmation, first name, surname.
QList<QLineEdit *> fields(const TUserF &window)
{
    // Only direct children are taken, so line edits nested inside other widgets are not counted
    // among the five fields.
    return window.findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
}

QList<QCheckBox *> rightBoxes(const TUserF &window)
{
    // The rights check boxes in the first group box; the tests address each right by its index
    // here.
    return window.findChild<QGroupBox *>()->findChildren<QCheckBox *>();
}

QTableView *grid(const QWidget &window)
{
    return window.findChild<QTableView *>();
}

void selectRow(const TUserF &window, const QString &name)
{
    // Each row whose first column equals the name becomes current, so with duplicates the last one
    // wins; no match leaves the selection as it was.
    QTableView *list = grid(window);
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->index(row, 0).data().toString() == name)
            list->setCurrentIndex(list->model()->index(row, 0));
    }
}

} // namespace

class UserWindowTest : public QObject
{
    Q_OBJECT

private:
    TestInstallation *install = nullptr;

    // The column name is put into the SQL text and the user name is bound. An invalid QVariant
    // means no row, which the tests use to check that a user is absent.
    QVariant stored(const QString &column, const QString &name) const
    {
        return install->dmod.scalar(QStringLiteral("SELECT %1 FROM KULLANICI WHERE KAD = ?").arg(column),
                                    {name});
    }

private slots:
    void initTestCase()
    {
        install = new TestInstallation;
        QVERIFY2(install->ok(), qPrintable(install->error()));
    }
    void cleanupTestCase() { delete install; }
    void cleanup()
    {
        install->dialogs.shown.clear();
        install->dialogs.answers.clear();
        install->dmod.exec(QStringLiteral("DELETE FROM KULLANICI WHERE KAD <> 'ADMIN'"));
        install->session.setCurrentUser(AdminUser);
    }

    void activityFilter_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("dateRange");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");
        const QDate none;
        // Kind 0 means every kind, and the result lists the newest entry first.
        QTest::newRow("all, newest first") << 0 << false << none << none << QStringList{"d", "c", "b", "a"};
        QTest::newRow("kind 1") << 1 << false << none << none << QStringList{"c", "a"};
        QTest::newRow("kind without records") << 3 << false << none << none << QStringList{};
        QTest::newRow("range, both ends included")
            << 0 << true << QDate(2024, 3, 2) << QDate(2024, 3, 3) << QStringList{"c", "b"};
        QTest::newRow("kind and range")
            << 1 << true << QDate(2024, 3, 2) << QDate(2024, 3, 4) << QStringList{"c"};
        QTest::newRow("one day") << 0 << true << QDate(2024, 3, 4) << QDate(2024, 3, 4) << QStringList{"d"};
        QTest::newRow("reversed range")
            << 0 << true << QDate(2024, 3, 4) << QDate(2024, 3, 1) << QStringList{};
        QTest::newRow("range off ignores dates")
            << 4 << false << QDate(2030, 1, 1) << QDate(2030, 1, 2) << QStringList{"d"};
    }
    void activityFilter()
    {
        QFETCH(int, kind);
        QFETCH(bool, dateRange);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        // One entry per day from 1 to 4 March, with kinds 1, 2, 1 and 4 for a, b, c and d.
        const QList<ActivityLog::Entry> log = {
            entry(QDate(2024, 3, 1), 1, "a"), entry(QDate(2024, 3, 2), 2, "b"),
            entry(QDate(2024, 3, 3), 1, "c"), entry(QDate(2024, 3, 4), 4, "d")};
        QCOMPARE(texts(ActivityFilter::apply(log, {kind, dateRange, from, to})), expected);
    }

    void activityWindow()
    {
        const QString temp = install->settings.tempFolder();
        QFile::remove(ActivityLog::logPath(temp, QStringLiteral("AYSE")));
        QVERIFY(ActivityLog::append(temp, {QStringLiteral("AYSE"), QDateTime(QDate(2007, 3, 5), QTime(18, 0)),
                                           1, QStringLiteral("Programa Girdi...")}));
        QVERIFY(
            ActivityLog::append(temp, {QStringLiteral("AYSE"), QDateTime(QDate(2007, 3, 6), QTime(8, 5, 9)),
                                       4, QStringLiteral("Günlük Puantaj")}));
        TUserInfoF window(install->session, QStringLiteral("AYSE"));
        const QAbstractItemModel *rows = grid(window)->model();
        QCOMPARE(rows->rowCount(), 2);
        // The newest record comes first, with its date written out in full and its time as
        // hh:mm:ss.
        QCOMPARE(rows->index(0, 0).data().toString(), QStringLiteral("06 Mart 2007 Salı"));
        QCOMPARE(rows->index(0, 1).data().toString(), QStringLiteral("08:05:09"));
        QCOMPARE(rows->index(0, 2).data().toString(), QStringLiteral("Günlük Puantaj"));
        QCOMPARE(rows->index(1, 0).data().toString(), QStringLiteral("05 Mart 2007 Pazartesi"));
        // The default range, yesterday to today, holds none of these records.
        window.findChild<QCheckBox *>()->setChecked(true);
        buttonNamed(window, QStringLiteral("Listeyi Güncelle"))->click();
        QCOMPARE(rows->rowCount(), 0);

        // A user with no log shows an empty list.
        TUserInfoF nobody(install->session, QStringLiteral("YOK"));
        QCOMPARE(grid(nobody)->model()->rowCount(), 0);
    }

    void otherUsersSeeOnlyTheirOwnRow()
    {
        // AYSE holds only the GRUP right; VELI exists so there is another row she must not see.
        addTestUser(install->dmod, QStringLiteral("AYSE"), QStringLiteral("x"),
                    {{QStringLiteral("GRUP"), -1}});
        addTestUser(install->dmod, QStringLiteral("VELI"), QStringLiteral("y"));
        install->session.setCurrentUser(QStringLiteral("AYSE"));
        TUserF window(install->session);
        QCOMPARE(grid(window)->model()->rowCount(), 1);
        QCOMPARE(fields(window).at(0)->text(), QStringLiteral("AYSE"));
        // She may not rename herself, and the password field starts empty.
        QVERIFY(fields(window).at(0)->isReadOnly());
        QVERIFY(fields(window).at(1)->text().isEmpty());
        for (const char *caption :
             {"&Yeni Ekle", "&Sil", "Tümünü Seç", "Tümünü İptal Et", "Seçimi Ters Çevir"})
            QVERIFY2(!buttonNamed(window, QString::fromUtf8(caption))->isEnabled(), caption);
        QVERIFY(!window.findChild<QGroupBox *>()->isEnabled());
        // Her stored GRUP value of -1 appears as a ticked box, while the first right stays
        // unticked.
        QVERIFY(rightBoxes(window).at(3)->isChecked()); // GRUP
        QVERIFY(!rightBoxes(window).at(0)->isChecked());
        // She can still change her own row, for example her password.
        QVERIFY(buttonNamed(window, QStringLiteral("&Değiştir"))->isEnabled());
    }

    void adminAddsChangesAndDeletes()
    {
        TUserF window(install->session);
        QCOMPARE(fields(window).at(0)->text(), AdminUser);
        QAbstractButton *newEntry = buttonNamed(window, QStringLiteral("&Yeni Ekle"));
        QAbstractButton *save = buttonNamed(window, QStringLiteral("K&aydet"));
        QVERIFY(!save->isEnabled());

        // New entry inverts the rights shown for ADMIN (all ticked) and locks the list; "İptal" restores.
        newEntry->click();
        QCOMPARE(newEntry->text(), QStringLiteral("İptal"));
        QVERIFY(save->isEnabled());
        QVERIFY(!buttonNamed(window, QStringLiteral("&Değiştir"))->isEnabled());
        QVERIFY(!buttonNamed(window, QStringLiteral("&Sil"))->isEnabled());
        // While a new entry is open, the list is locked and only saving or cancelling is possible.
        QVERIFY(!grid(window)->isEnabled());
        QVERIFY(fields(window).at(0)->text().isEmpty());
        for (const QCheckBox *box : rightBoxes(window))
            QVERIFY(!box->isChecked());
        newEntry->click();
        QCOMPARE(newEntry->text(), QStringLiteral("&Yeni Ekle"));
        QCOMPARE(fields(window).at(0)->text(), AdminUser);
        // Cancelling restores ADMIN's row with all of its rights ticked again.
        QVERIFY(rightBoxes(window).at(5)->isChecked());

        newEntry->click();
        const QList<QLineEdit *> edits = fields(window);
        edits[0]->setText(QStringLiteral("VELI"));
        edits[1]->setText(QStringLiteral("abc"));
        // The password and the confirmation differ, so the save is refused and no VELI row is
        // written.
        edits[2]->setText(QStringLiteral("abd"));
        save->click();
        QCOMPARE(install->dialogs.lastText(),
                 QStringLiteral(
                     "Girmiş olduğunuz parolayla onay parolası farklı. Lütfen parolayı tekrarlayınız..!"));
        QVERIFY(!stored(QStringLiteral("KAD"), QStringLiteral("VELI")).isValid());
        edits[2]->setText(QStringLiteral("abc"));
        edits[4]->setText(QStringLiteral("Kaya"));
        rightBoxes(window).at(3)->setChecked(true); // GRUP
        save->click();
        // A ticked box is stored as -1 and an unticked one as 0.
        QCOMPARE(stored(QStringLiteral("GRUP"), QStringLiteral("VELI")).toInt(), -1);
        QCOMPARE(stored(QStringLiteral("SGBA"), QStringLiteral("VELI")).toInt(), 0);
        // The password is checked through authenticate rather than read back, since only
        // authenticate shows whether abc is accepted.
        QVERIFY(UserAccounts::authenticate(install->dmod, QStringLiteral("VELI"), QStringLiteral("abc")));
        QCOMPARE(newEntry->text(), QStringLiteral("&Yeni Ekle"));
        QCOMPARE(edits[0]->text(), QStringLiteral("VELI"));
        // After saving, the new name stays in the form and the password fields are cleared.
        QVERIFY(edits[1]->text().isEmpty());

        // A change with empty password fields keeps the password.
        edits[4]->setText(QStringLiteral("Yılmaz"));
        buttonNamed(window, QStringLiteral("&Değiştir"))->click();
        QCOMPARE(stored(QStringLiteral("USERSURNAME"), QStringLiteral("VELI")).toString(),
                 QStringLiteral("Yılmaz"));
        QVERIFY(UserAccounts::authenticate(install->dmod, QStringLiteral("VELI"), QStringLiteral("abc")));

        install->dialogs.shown.clear();
        // The first delete question is answered No and the second Yes, so the row survives one
        // click and is gone after the next.
        install->dialogs.answers = {false, true};
        QAbstractButton *remove = buttonNamed(window, QStringLiteral("&Sil"));
        remove->click();
        QCOMPARE(install->dialogs.lastTitle(), QStringLiteral("Kullanıcı Silme Onay"));
        QCOMPARE(install->dialogs.lastText(),
                 QStringLiteral("Seçili olan kullanıcıyı silmek üzeresiniz. Bu kullanıcı "
                                "artık programa giremeyecek.\nSilme işlemine yinede devam "
                                "etmek istiyor musunuz ?"));
        QVERIFY(stored(QStringLiteral("KAD"), QStringLiteral("VELI")).isValid());
        remove->click();
        QVERIFY(!stored(QStringLiteral("KAD"), QStringLiteral("VELI")).isValid());
    }

    // Only ADMIN maintains users, so its row can be neither deleted nor renamed.
    void adminRowIsKept()
    {
        TUserF window(install->session);
        selectRow(window, AdminUser);
        // Even with a Yes queued, deleting ADMIN records only one dialog, an error, and the row
        // stays.
        install->dialogs.answers = {true};
        buttonNamed(window, QStringLiteral("&Sil"))->click();
        QCOMPARE(install->dialogs.shown.size(), 1);
        QCOMPARE(install->dialogs.shown.first().kind, QStringLiteral("error"));
        QVERIFY(stored(QStringLiteral("KAD"), AdminUser).isValid());

        // Renaming ADMIN is refused with a second dialog, and no ROOT row is created.
        fields(window).at(0)->setText(QStringLiteral("ROOT"));
        buttonNamed(window, QStringLiteral("&Değiştir"))->click();
        QCOMPARE(install->dialogs.shown.size(), 2);
        QVERIFY(stored(QStringLiteral("KAD"), AdminUser).isValid());
        QVERIFY(!stored(QStringLiteral("KAD"), QStringLiteral("ROOT")).isValid());
    }
};

QTEST_MAIN(UserWindowTest)
#include "tst_userwindow.moc"
