/*
 * Tests PersonnelRegister's validation messages, stored form, card renumbering, removal, wage
 * helpers and name capitalisation, and PhotoFile's size limit, against a test installation. init()
 * runs before every slot and every data row. It empties the card-keyed tables, MKART and GRUP, and
 * clears the recorded dialogs and queued answers, so each test seeds only what it needs.
 * install.dialogs records the messages shown and supplies queued answers to questions. addRows
 * puts one row for a card into each of the other tables, so the per-table counts show exactly what
 * moved or was deleted.
 */
#include "TestInstallation.h"

#include "personnel/PersonnelRegister.h"
#include "personnel/ui/PhotoFile.h"
#include "shell/ActivityLog.h"

#include <QImage>
#include <QtTest>

// Lets a Person be a QTest data column.
Q_DECLARE_METATYPE(PersonnelRegister::Person)

namespace {

// Every table that keeps rows by card number, KIMLIK first.
const QStringList PersonTables = {
    QStringLiteral("KIMLIK"),     QStringLiteral("GIRCIK"),     QStringLiteral("PUANTAJ"),
    QStringLiteral("AVANS"),      QStringLiteral("UCRETLER"),   QStringLiteral("OZELIZIN"),
    QStringLiteral("PERPLANMES"), QStringLiteral("PERPLANTAT"), QStringLiteral("ODEME")};

// Builds a person who passes validation by default. Blank or zero arguments produce the failing
// cases.
PersonnelRegister::Person person(const QString &card, const QString &firstName = QStringLiteral("Ali"),
                                 int group = 1, int department = 1)
{
    PersonnelRegister::Person p;
    p.values = {{QStringLiteral("PKNO"), card},
                {QStringLiteral("AD"), firstName},
                {QStringLiteral("SOYAD"), QStringLiteral("Kaya")},
                {QStringLiteral("GRUP"), group},
                {QStringLiteral("BOLUM"), department},
                {QStringLiteral("IGTARIH"), QDate(2020, 3, 1)},
                {QStringLiteral("DTARIH"), QDate(1990, 5, 5)}};
    return p;
}

// One row in each of the eight other tables.
void addRows(const TDmod &dmod, const QString &card)
{
    // Every row uses the same day. Only the card distinguishes one person's rows from another's.
    const QDate day(2026, 1, 5);
    // Entry/exit keys are unique: each person's row takes the next one.
    dmod.exec(QStringLiteral("INSERT INTO GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA) "
                             "VALUES (GEN_ID(GEN_GIRCIK_SIRA, 1), ?, ?, '08:00', 480)"),
              {card, day});
    // The remaining rows carry only the columns these inserts set.
    dmod.exec(QStringLiteral("INSERT INTO PUANTAJ (PKNO, TARIH) VALUES (?, ?)"), {card, day});
    dmod.exec(QStringLiteral("INSERT INTO AVANS (PKNO, TARIH, MIKTAR, TURKOD) VALUES (?, ?, 100, 1)"),
              {card, day});
    dmod.exec(QStringLiteral("INSERT INTO UCRETLER (PKNO, BASTAR, BITTAR) VALUES (?, ?, ?)"),
              {card, day, day});
    dmod.exec(QStringLiteral("INSERT INTO OZELIZIN (PKNO, TARIH, SIRA) VALUES (?, ?, 1)"), {card, day});
    dmod.exec(QStringLiteral("INSERT INTO PERPLANMES (PKNO, TARIH, MESAIKOD) VALUES (?, ?, 1)"), {card, day});
    dmod.exec(QStringLiteral("INSERT INTO PERPLANTAT (PKNO, TARIH, TATILKOD) VALUES (?, ?, 1)"), {card, day});
    dmod.exec(QStringLiteral("INSERT INTO ODEME (PKNO, BASTAR, BITTAR) VALUES (?, ?, ?)"), {card, day, day});
}

// The table name is pasted in with arg() because it cannot be a bound parameter. The card is
// bound.
int rowsOf(const TDmod &dmod, const QString &table, const QString &card)
{
    return dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PKNO = ?").arg(table), {card}).toInt();
}

// The file is closed when QFile goes out of scope, so its content is written before the returned
// path is loaded.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return file.fileName();
}

} // namespace

class RegisterTest : public QObject
{
    Q_OBJECT

    TestInstallation install;

private slots:
    void initTestCase() { QVERIFY2(install.ok(), qPrintable(install.error())); }

    // The cleanup also removes GRUP and MKART rows that other slots add, such as the special card
    // and the test group.
    void init()
    {
        // Every card-keyed table is emptied, together with MKART and GRUP.
        for (const QString &table :
             PersonTables + QStringList{QStringLiteral("MKART"), QStringLiteral("GRUP")})
            install.dmod.exec(QStringLiteral("DELETE FROM %1").arg(table));
        // Without this, lastTitle and lastText could report a message from an earlier test.
        install.dialogs.shown.clear();
        install.dialogs.answers.clear();
    }

    void validation_data()
    {
        QTest::addColumn<PersonnelRegister::Person>("edited");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // These are the dialog titles and texts that validate shows, compared word for word.
        const QString missing = QStringLiteral("Eksik Alan Adı");
        const QString clash = QStringLiteral("Alan Çakışması");
        const QString cardTaken =
            QStringLiteral("Girmiş olduğunuz kart numarası personel kartı olarak kayıtlı. Lütfen "
                           "kart numarasını değiştirin.");
        const QString specialTaken =
            QStringLiteral("Girmiş olduğunuz kart numarası daha önce mazeret kartı olarak "
                           "tanımlanmış. Lütfen kart numarasını değiştirin.");
        using F = PersonnelRegister::Field;
        // A card made only of blanks counts as blank.
        QTest::newRow("blank card")
            << person(QStringLiteral("  ")) << true << int(F::Card) << missing
            << "Kart Numarası alanını boş bırakamazsınız. Lütfen kart numarasını giriniz..!";
        QTest::newRow("blank name") << person(QStringLiteral("5"), QStringLiteral(" ")) << true
                                    << int(F::FirstName) << missing
                                    << "Adı alanını boş bırakamazsınız. Lütfen Personel Adını giriniz..!";
        QTest::newRow("no group") << person(QStringLiteral("5"), QStringLiteral("Ali"), 0) << true
                                  << int(F::Group) << missing
                                  << "Grubu alanını boş bırakamazsınız. Lütfen Personelin grubunu seçiniz..!";
        QTest::newRow("no department")
            << person(QStringLiteral("5"), QStringLiteral("Ali"), 1, 0) << true << int(F::Department)
            << missing << "Bölümü alanını boş bırakamazsınız. Lütfen Personelin Bölümünü seçiniz..!";
        // "123" clashes with the stored "00123", so card numbers are compared by value.
        QTest::newRow("123 beside 00123")
            << person(QStringLiteral("123")) << true << int(F::Card) << clash << cardTaken;
        // The same padded number clashes too.
        QTest::newRow("00123 again") << person(QStringLiteral("00123")) << true << int(F::Card) << clash
                                     << cardTaken;
        // "777" clashes with the special card '00777' in MKART, and gets its own message.
        QTest::newRow("a special card's number")
            << person(QStringLiteral("777")) << true << int(F::Card) << clash << specialTaken;
        // A free number passes. F::None with an empty title and text means no dialog was recorded.
        QTest::newRow("free number") << person(QStringLiteral("124")) << true << int(F::None) << ""
                                     << "";
        // When editing, the person's own original card 00123 does not count as a clash.
        QTest::newRow("change keeps its own number")
            << person(QStringLiteral("123")) << false << int(F::None) << ""
            << "";
    }
    void validation()
    {
        QFETCH(PersonnelRegister::Person, edited);
        QFETCH(bool, isNew);
        QFETCH(int, field);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // Each row seeds card 00123 and special card 00777 again, because init() clears them
        // before every row.
        PersonnelRegister::insertPerson(install.dmod, person(QStringLiteral("00123")));
        install.dmod.exec(QStringLiteral("INSERT INTO MKART (KART) VALUES ('00777')"));
        // The last argument is the card the edited person had before the change.
        const auto failed =
            PersonnelRegister::validate(install.session, edited, isNew, QStringLiteral("00123"));
        QCOMPARE(int(failed), field);
        QCOMPARE(install.dialogs.lastTitle(), title);
        QCOMPARE(install.dialogs.lastText(), text);
    }

    void storedForm()
    {
        // Blanks around the card are stripped before storing.
        PersonnelRegister::Person p = person(QStringLiteral(" 00042 "));
        // A zero salary, an empty string and a zero service code are all stored as NULL. A
        // non-zero wage is kept.
        p.values[QStringLiteral("MAAS")] = 0.0;
        p.values[QStringLiteral("MSUCRET")] = 12.5;
        p.values[QStringLiteral("CCKSAY")] = QString();
        p.values[QStringLiteral("SERVIS")] = 0;
        PersonnelRegister::save(install.session, p, true, {});
        QSqlQuery row =
            install.dmod.exec(QStringLiteral("SELECT PS, PKNO, MAAS, MSUCRET, CCKSAY, SERVIS, ICTARIH, "
                                             "IGTARIH FROM KIMLIK"));
        QVERIFY(row.next());
        // PS holds the card as a number: 00042 becomes 42.
        QCOMPARE(row.value(0).toInt(), 42);
        QCOMPARE(row.value(1).toString(), QStringLiteral("00042"));
        QVERIFY(row.value(2).isNull());
        QCOMPARE(row.value(3).toDouble(), 12.5);
        QVERIFY(row.value(4).isNull());
        QVERIFY(row.value(5).isNull());
        // A new person without a leaving date gets NULL for ICTARIH.
        QVERIFY(row.value(6).isNull());
        QCOMPARE(row.value(7).toDateTime().date(), QDate(2020, 3, 1));
        // The last entry in the admin's activity log records the new card, with the card number
        // and full name.
        const QList<ActivityLog::Entry> log = ActivityLog::read(install.settings.tempFolder(), AdminUser);
        QCOMPARE(log.last().kind, 3);
        QCOMPARE(log.last().text, QStringLiteral("Yeni Kart Açma. Kart No : 00042 Ali Kaya"));
    }

    void cardChange_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("every table follows") << false;
        QTest::newRow("a failure moves nothing") << true;
    }
    // Both rows renumber card 00005 to 00050 and change the first name. The failing row shows that
    // nothing is kept partly moved.
    void cardChange()
    {
        QFETCH(bool, failing);
        PersonnelRegister::insertPerson(install.dmod, person(QStringLiteral("00005")));
        addRows(install.dmod, QStringLiteral("00005"));
        if (failing) {
            // The last of the moves fails, after the others have run.
            install.dmod.exec(QStringLiteral("CREATE EXCEPTION E_TEST_MOVE 'move refused'"));
            // The trigger throws on any ODEME update, which makes the card move fail.
            install.dmod.exec(QStringLiteral("CREATE TRIGGER ODEME_TEST FOR ODEME BEFORE UPDATE AS BEGIN "
                                             "EXCEPTION E_TEST_MOVE; END"));
        }
        // This change renumbers the card and also edits the first name.
        PersonnelRegister::Person changed = person(QStringLiteral("00050"), QStringLiteral("Veli"));
        bool failed = false;
        try {
            PersonnelRegister::save(install.session, changed, false, QStringLiteral("00005"));
        } catch (const DbError &) {
            failed = true;
        }
        // Dropped after the save, so later tests can update ODEME again.
        if (failing) {
            install.dmod.exec(QStringLiteral("DROP TRIGGER ODEME_TEST"));
            install.dmod.exec(QStringLiteral("DROP EXCEPTION E_TEST_MOVE"));
        }
        // Only the failing row expects a DbError.
        QCOMPARE(failed, failing);
        const QString kept = failing ? QStringLiteral("00005") : QStringLiteral("00050");
        const QString gone = failing ? QStringLiteral("00050") : QStringLiteral("00005");
        for (const QString &table : PersonTables) {
            QCOMPARE(rowsOf(install.dmod, table, kept), 1);
            QCOMPARE(rowsOf(install.dmod, table, gone), 0);
        }
        // On failure, KIMLIK keeps the old number and the old name as well, so the field edit is
        // undone together with the move.
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT PS FROM KIMLIK")).toInt(), failing ? 5 : 50);
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT AD FROM KIMLIK")).toString(),
                 failing ? QStringLiteral("Ali") : QStringLiteral("Veli"));
    }

    void remove_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("yes removes the nine tables' rows") << true;
        QTest::newRow("no keeps everything") << false;
    }
    // Two people are seeded so that removal can be seen to touch only the chosen card.
    void remove()
    {
        QFETCH(bool, confirmed);
        // Card 00008 must keep all its rows in both cases.
        for (const QString &card : {QStringLiteral("00007"), QStringLiteral("00008")}) {
            PersonnelRegister::insertPerson(install.dmod, person(card));
            addRows(install.dmod, card);
        }
        // The queued answer is returned for the confirmation question.
        install.dialogs.answers = {confirmed};
        // remove() reports whether the person was removed, which follows the answer.
        QCOMPARE(PersonnelRegister::remove(install.session, QStringLiteral("00007")), confirmed);
        QCOMPARE(install.dialogs.lastText(),
                 QStringLiteral("Seçili olan personelin kimlik bilgileri ile birlikte tüm "
                                "bilgileri silinecek.\nBu işlemin geri dönüşümü yoktur. "
                                "Yinede devam etmek istiyormusunuz ?"));
        // All nine tables for the chosen card are emptied, or all are left as they were.
        for (const QString &table : PersonTables) {
            QCOMPARE(rowsOf(install.dmod, table, QStringLiteral("00007")), confirmed ? 0 : 1);
            QCOMPARE(rowsOf(install.dmod, table, QStringLiteral("00008")), 1);
        }
        if (confirmed) {
            QCOMPARE(ActivityLog::read(install.settings.tempFolder(), AdminUser).last().text,
                     QStringLiteral("Personel Kartı Silme. Kart No : 00007 Ali Kaya"));
        }
    }

    void normalHourlyWage_data()
    {
        QTest::addColumn<double>("salary");
        QTest::addColumn<int>("periodMinutes");
        QTest::addColumn<double>("wage");
        // 45000 over 225 hours gives 200 an hour.
        QTest::newRow("225 hours") << 45000.0 << 225 * 60 << 200.0;
        // 1500 over 7.5 hours also gives 200.
        QTest::newRow("7.5 hours") << 1500.0 << 450 << 200.0;
        // With 0 period minutes, the salary itself is returned.
        QTest::newRow("no group") << 30000.0 << 0 << 30000.0;
    }
    void normalHourlyWage()
    {
        QFETCH(double, salary);
        QFETCH(int, periodMinutes);
        QFETCH(double, wage);
        QCOMPARE(PersonnelRegister::normalHourlyWage(salary, periodMinutes), wage);
    }

    void groupPeriodMinutes()
    {
        // TSAAT holds the group's period minutes.
        install.dmod.exec(QStringLiteral("INSERT INTO GRUP (KOD, AD, TSAAT) VALUES (4, 'Vardiya', 13500)"));
        QCOMPARE(PersonnelRegister::groupPeriodMinutes(install.dmod, 4), 13500);
        // A group with no row gives 0.
        QCOMPARE(PersonnelRegister::groupPeriodMinutes(install.dmod, 5), 0);
    }

    void capitalizeInitials_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first letter") << "ahmet"
                                      << "Ahmet";
        // The blanks between words are kept as typed.
        QTest::newRow("after blanks") << "ali  rıza"
                                      << "Ali  Rıza";
        // Capitalisation follows Turkish rules: i becomes İ.
        QTest::newRow("dotted i") << "ismail"
                                  << "İsmail";
        // ı becomes I.
        QTest::newRow("dotless i") << "ılgaz"
                                   << "Ilgaz";
        QTest::newRow("turkish letter") << "şükrü çelik"
                                        << "Şükrü Çelik";
        // Only the first letter of each word changes. The other letters stay as typed.
        QTest::newRow("inner letters kept") << "mEHMET"
                                            << "MEHMET";
    }
    void capitalizeInitials()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(PersonnelRegister::capitalizeInitials(typed), shown);
    }

    void photoLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        // The limit is 512 × 1024 = 524288 bytes and is inclusive.
        QTest::newRow("exactly 512 KB") << 524288 << true;
        QTest::newRow("one byte more") << 524289 << false;
    }
    void photoLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        // The first two bytes are set to "BM" and the rest are filled. Equality with the content
        // shows that an accepted file is passed on byte for byte.
        QByteArray content(size, '\x7f');
        content.replace(0, 2, "BM");
        const PhotoFile::Result result = PhotoFile::load(writeFile(dir, QStringLiteral("foto.bmp"), content));
        // Above the limit, no bytes are returned and an error title and text are given instead.
        QCOMPARE(result.bytes == content, accepted);
        if (!accepted) {
            QVERIFY(result.bytes.isEmpty());
            QCOMPARE(result.title, QStringLiteral("Dosya Hatası"));
            QCOMPARE(result.text,
                     QStringLiteral("Seçmiş olduğunuz dosyanın boyutu çok büyük. Bu yüzden işlem iptal "
                                    "edildi. Lütfen 512 KB 'dan büyük dosyaları seçmeyin..!"));
        }
    }

    void photoFromPng()
    {
        // 1000 x 800 pixels make a bitmap of 2.4 MB: it is scaled down to fit the limit.
        QImage image(1000, 800, QImage::Format_RGB32);
        // A single colour is enough, because only the size and shape of the result are checked.
        image.fill(Qt::darkCyan);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("foto.png"));
        QVERIFY(image.save(path, "PNG"));
        const PhotoFile::Result result = PhotoFile::load(path);
        // The result is stored as a bitmap even though the input is PNG.
        QVERIFY(result.bytes.startsWith("BM"));
        // The scaled bitmap must fit the same inclusive limit as a loaded file.
        QVERIFY(result.bytes.size() <= 524288);
        const QImage stored = QImage::fromData(result.bytes, "BMP");
        QVERIFY(!stored.isNull());
        // For a 5:4 image, width × 4 equals height × 5; for example, 400 × 320 gives 1600 = 1600.
        // A tolerance of 5 allows the height to be off by one pixel.
        QVERIFY(qAbs(stored.width() * 4 - stored.height() * 5) <= 5); // the shape is kept, to a pixel
    }
};

QTEST_MAIN(RegisterTest)
#include "tst_register.moc"
