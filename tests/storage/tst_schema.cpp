/*
 * Checks the database that a new installation creates and the storage helpers around it. Each test
 * builds its own TestInstallation, stops at once if ok() is false, and then queries through its
 * dmod member: the catalogue for tables, columns, dialect and character set, the seeded rows,
 * computed and generated columns, key rules, failure logging, adding and dropping payroll-field
 * columns, refusing a second creation, a failed connection, script splitting, and a second process
 * on the same file. DataModel and columnsOf work together: the catalogue's column order is
 * compared word by word with DataModel's strings.
 */
#include "TestInstallation.h"

#include "shell/Installation.h"
#include "storage/FirebirdAdmin.h"
#include "storage/PayrollColumns.h"

#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Every table of the data model with its columns in order.
const QList<QPair<QString, QString>> DataModel = {
    {"AKTARILAN", "DOSYA UZUNLUK OZET"},
    {"AVANS", "PKNO TARIH MIKTAR VTARIH TURKOD KOD"},
    {"AVTUR", "KOD TUR ISARET"},
    {"BOLGEC", "PKNO BOLUM"},
    {"BOLUM", "KOD AD"},
    {"BORDRO", "KOD AD KAD BKOD CARPAN CALAN"},
    {"DONEM", "KOD AD BASTAR BITTAR ACESAAT SSKACE ACFSAAT SSKACF EBALAN CBALAN GRUP"},
    {"DURUM", "KOD AD"},
    {"FIRMA", "KOD AD ADRES TEL1 TEL2 FAX IL ILCE SSK AKTIF"},
    {"GCEZA", "KESAL1 KESAL2 KESAL3 DEVKESAL EKAL"},
    {"GIRCIK", "SIRA PKNO GTARIH GSAAT GDAKIKA GTUR TUS1 CTARIH CSAAT CDAKIKA CTUR TUS2 MKOD BOLUM"},
    {"GOREV", "KOD AD"},
    {"GRUP", "KOD AD VAD1 VAD2 VAD3 VAD4 VAD5 BASSAAT1 BASSAAT2 BASSAAT3 BASSAAT4 BASSAAT5 BITSAAT1 BITSAAT2 "
             "BITSAAT3 BITSAAT4 BITSAAT5 TSAAT GSAAT GDSAAT1 GDSAAT2 GDSAAT3 GDSAAT4 GDSAAT5 MKOD"},
    {"ILILCE", "KOD PKOD AD"},
    {"ISTATISTIK", "YENILEME"},
    {"KIMLIK",
     "PS PKNO AD SOYAD GRUP SERVIS SIRKET BOLUM IGTARIH ICTARIH DURUM GOREV MAAS NSUCRET MSUCRET EMAAS DYER "
     "DTARIH IL ILCE CINSIYET CILTNO KSIRANO SAYFANO NCVTAR NCVNED KAYITNO VYER BABAAD ANAAD MEDHAL ASDURUM "
     "KGB UYRUK ESINIF EVILILCE EBELGENO EVTAR EKC AYNO ELBNO KULIZIN CCKSAY EGTDURUM YDIL EVTEL UALAN SSKNO "
     "UKNO BHNO VKNO ICIKSEBEB RESIM GYUCRET GYEMUCRET GSM ADRES SICILNO"},
    {"KULLANICI",
     "KAD USERSURNAME USERNAME PASS PERBILGI GIRCIK PUANTAJ SGBA IZIN EKKK RAPOR YPLAN GRUP CS BORDRO TABLO"},
    {"MKART", "KART ALAN ITUR MAZERET MAK TOLERANS KTUR ISURE ITIP CIKIS"},
    {"ODEME", "PKNO BASTAR BITTAR NODENEN NOTARIH FMODENEN FMOTARIH"},
    {"OZELIZIN",
     "PKNO BASSAAT BITSAAT SURESAAT BASDAKIKA BITDAKIKA SUREDAKIKA EBALAN TARIH TIP MAZERET SIRA OTOCIK"},
    {"PERPLANMES", "PKNO TARIH MESAIKOD"},
    {"PERPLANTAT", "PKNO TARIH TATILKOD"},
    {"PLANA", "TARIH GKOD AGKOD MTKOD"},
    {"PLANG", "TARIH GKOD TTKOD"},
    {"PUANBILGI",
     "KOD AD IGIRISS GGTOL EGTOL DCIKISS ECTOL GCTOL CSEBA1 BASLAMAS1 BITISS1 MINSURE1 MAKSURE1 CSEBA2 "
     "BASLAMAS2 BITISS2 MINSURE2 MAKSURE2 CSEBA3 BASLAMAS3 BITISS3 MINSURE3 MAKSURE3 CSEBA4 BASLAMAS4 "
     "BITISS4 MINSURE4 MAKSURE4 SSKBA SSKSURE MAD1 MBAS1 MBIT1 MAD2 MBAS2 MBIT2 MAD3 MBAS3 MBIT3 MAD4 MBAS4 "
     "MBIT4 MAD5 MBAS5 MBIT5 MAD6 MBAS6 MBIT6 MAD7 MBAS7 MBIT7 MAD8 MBAS8 MBIT8 GDSAAT ERCEZA GECCEZA "
     "EKSIKCEZA DEVAMSIZLIK BASLAMAS6 BITISS5 BITISS6 MINSURE5 MINSURE6 MAKSURE5 MAKSURE6 CSEBA5 CSEBA6 "
     "DEVCEZA HESTUR GUNBIT GUNKAY BASLAMAS5"},
    {"PUANTAJ", "PKNO TARIH GIRIS CIKIS STATUS SSKD BOLUM DEVAMSIZLIKS DEVAMSIZLIKD DEVAMSIZLIKG GECS GECD "
                "GECG EKSIKS EKSIKD EKSIKG ERKENS ERKEND ERKENG DEVCEZAS DEVCEZAD GECCEZAS GECCEZAD EKCEZAS "
                "EKCEZAD ERCEZAS ERCEZAD GIRCIK"},
    {"SAAT",
     "TIP YILBAS YILBIT AYBAS AYBIT GUNBAS GUNBIT PKNOBAS PKNOBIT TUSBAS TUSBIT SAATBAS SAATBIT MKBAS MKBIT "
     "GIRIS CIKIS AKTIF GIRIS1 GIRIS2 GIRIS3 CIKIS1 CIKIS2 CIKIS3 EXEPATH DAKIKABAS DAKIKABIT TRANSFILE"},
    {"SAATYUV", "KOD DAKBAS SAATBAS DAKBIT SAATBIT DEGBASDAK DEGBASSAAT DEGBITDAK DEGBITSAAT TUR"},
    {"SERVIS", "KOD AD"},
    {"TATIL", "KOD AD HSURE HSBALAN SSKSURE HTUR"},
    {"UCRETLER",
     "PKNO BASTAR BITTAR DONEM DEVS DEVU DEVG DEVCEZAS DEVCEZAU GECS GECU GECG GECCEZAS GECCEZAU ERS ERU ERG "
     "ERCEZAS ERCEZAU EKS EKU EKG EKCEZAS EKCEZAU NCSAAT NCGUN NCUCRET FMSAAT FMUCRET EX1 EX2 EX3 EX4 EX5 "
     "EX6 EKKES EKKAZ AYS AYU YOLU YEMEKU NCODENEN FMODENEN SSKG TOPEKS DEVIR NCMAAS NCKALAN FMKALAN"},
    {"VTSURUM", "SURUM"},
    {"YUVARLA", "SAAT UYON SYON UCRET"},
};

// Reads a table's column names from the catalogue in field-position order. TRIM removes the
// padding of the catalogue's fixed-width names, so the joined result can equal a DataModel string
// exactly. The table name is bound as it is, so it must match the catalogue's spelling. A table
// that does not exist gives an empty list rather than an error.
QStringList columnsOf(const TDmod &dmod, const QString &table)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                               "WHERE RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION"),
                                {table});
    QStringList columns;
    while (query.next())
        columns << query.value(0).toString();
    return columns;
}

} // namespace

class SchemaTest : public QObject
{
    Q_OBJECT

private slots:
    // Counting user tables (system flag 0 and no view source) makes an extra or missing table
    // fail, even when every table listed in DataModel matches. Each table's columns are then
    // joined with single spaces, so a wrong order, name or count fails the comparison.
    void tablesAndColumnsInOrder()
    {
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        QSqlQuery tables = install.dmod.exec(QStringLiteral(
            "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"));
        QVERIFY(tables.next());
        QCOMPARE(tables.value(0).toInt(), DataModel.size());
        for (const auto &[table, columns] : DataModel)
            QCOMPARE(columnsOf(install.dmod, table).join(QLatin1Char(' ')), columns);
    }

    void dialectAndCharacterSet()
    {
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        // Dialect 1 is required; the date check below relies on dialect-1 DATE columns.
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")).toInt(), 1);
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"))
                     .toString(),
                 QStringLiteral("WIN1254"));
        // Turkish text and a double quote go in and come back as typed.
        const QString name = QStringLiteral("İş \"Güvenliği\" ğüşıöç");
        install.dmod.exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (1, ?)"), {name});
        // The text goes in as a bound value, so the double quotes test the character set's round
        // trip, not SQL quoting.
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT AD FROM BOLUM WHERE KOD = 1")).toString(), name);
        // Dialect-1 dates carry a time of day; the program binds whole days.
        install.dmod.exec(QStringLiteral("INSERT INTO PLANG (TARIH, GKOD, TTKOD) VALUES (?, 1, 1)"),
                          {QDate(2007, 3, 5)});
        // The WHERE clause binds the same QDate as the insert, so the row is found only if both
        // binds store the same value. toDate then drops any time part before the comparison.
        QCOMPARE(install.dmod
                     .scalar(QStringLiteral("SELECT TARIH FROM PLANG WHERE TARIH = ?"), {QDate(2007, 3, 5)})
                     .toDate(),
                 QDate(2007, 3, 5));
    }

    // A new installation without a demo is expected to hold exactly one rounding row, one penalty
    // row with every field zero, one ADMIN user whose checked rights are -1, and no company.
    void seedRows()
    {
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        QSqlQuery rounding = install.dmod.exec(QStringLiteral("SELECT SAAT, SYON, UCRET, UYON FROM YUVARLA"));
        QVERIFY(rounding.next());
        QCOMPARE(rounding.value(0).toInt(), 1);
        QCOMPARE(rounding.value(1).toString(), QStringLiteral("-"));
        QCOMPARE(rounding.value(2).toDouble(), 0.01);
        QCOMPARE(rounding.value(3).toString(), QStringLiteral("+"));
        // A second rounding row would make the rounding settings ambiguous, so exactly one row
        // must exist.
        QVERIFY(!rounding.next());
        QCOMPARE(install.dmod
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM GCEZA WHERE KESAL1 = 0 AND KESAL2 = 0 "
                                            "AND KESAL3 = 0 AND DEVKESAL = 0 AND EKAL = 0"))
                     .toInt(),
                 1);
        QCOMPARE(
            install.dmod
                .scalar(QStringLiteral("SELECT COUNT(*) FROM KULLANICI WHERE KAD = 'ADMIN' AND SGBA = -1 "
                                       "AND PERBILGI = -1 AND TABLO = -1 AND CS = -1"))
                .toInt(),
            1);
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM FIRMA")).toInt(), 0);
    }

    void demoHasActiveCompany()
    {
        // Passing true builds the demo installation, which must have exactly one company marked
        // with '*'.
        TestInstallation install(true);
        QVERIFY2(install.ok(), qPrintable(install.error()));
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM FIRMA WHERE AKTIF = '*'")).toInt(),
                 1);
    }

    void computedWageColumns()
    {
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        install.dmod.exec(
            QStringLiteral("INSERT INTO UCRETLER (PKNO, NCUCRET, EKKAZ, EKKES, YOLU, YEMEKU, DEVIR, "
                           "NCODENEN, FMUCRET, FMODENEN) VALUES ('1', 1000, 50, -120.5, 30, NULL, 10, "
                           "400, 200, NULL)"));
        QSqlQuery wage = install.dmod.exec(QStringLiteral("SELECT NCMAAS, NCKALAN, FMKALAN FROM UCRETLER"));
        QVERIFY(wage.next());
        // YEMEKU is NULL in the insert, and the sum still comes out at 969.5, so the computed
        // column counts NULL as 0 instead of making the whole result NULL.
        QCOMPARE(wage.value(0).toDouble(), 969.5); // 1000 + 50 - 120.5 + 30 + 0 + 10
        // NCKALAN is NCMAAS less NCODENEN: 969.5 - 400 = 569.5.
        QCOMPARE(wage.value(1).toDouble(), 569.5); // less 400 paid
        // FMKALAN is FMUCRET less FMODENEN. FMODENEN is NULL, which counts as 0, so the result is
        // 200 - 0 = 200.
        QCOMPARE(wage.value(2).toDouble(), 200.0); // nothing paid yet
    }

    // Neither insert gives KOD, so the database fills it in. Two inserts in a row must get a
    // positive first key and then the key one above it.
    void advanceKeyFromGenerator()
    {
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        install.dmod.exec(QStringLiteral("INSERT INTO AVANS (PKNO, MIKTAR) VALUES ('1', 10)"));
        install.dmod.exec(QStringLiteral("INSERT INTO AVANS (PKNO, MIKTAR) VALUES ('1', 20)"));
        QSqlQuery keys = install.dmod.exec(QStringLiteral("SELECT KOD FROM AVANS ORDER BY KOD"));
        QVERIFY(keys.next());
        const int first = keys.value(0).toInt();
        QVERIFY(keys.next());
        QVERIFY(first > 0);
        QCOMPARE(keys.value(0).toInt(), first + 1);
    }

    void personNumberIsUnique()
    {
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        install.dmod.exec(QStringLiteral("INSERT INTO KIMLIK (PS, PKNO) VALUES (1, '00001')"));
        // The second row repeats PS 1 with a PKNO whose text differs from the first row's, and the
        // insert must throw DbError.
        QVERIFY_THROWS_EXCEPTION(
            DbError, install.dmod.exec(QStringLiteral("INSERT INTO KIMLIK (PS, PKNO) VALUES (1, '1')")));
    }

    // A failed statement is logged with its text and the database's message, never with its values.
    void failedStatementIsLogged()
    {
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        // The list is static because the lambda captures nothing, which lets it convert to the
        // QtMessageHandler function pointer. clear() is needed because a static keeps its contents
        // between runs.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                // Only warnings in the "pdks.sql" category are kept. Every other message is
                // dropped and not passed on to the previous handler while this one is installed.
                if (type == QtWarningMsg && QLatin1String(context.category) == QLatin1String("pdks.sql"))
                    logged << message;
            });
        // This insert succeeds and logs nothing. The duplicate that follows and the unknown column
        // after it are the two failures behind the expected count of 2.
        install.dmod.exec(QStringLiteral("INSERT INTO KIMLIK (PS, PKNO) VALUES (?, ?)"),
                          {7, QStringLiteral("00007")});
        QVERIFY_THROWS_EXCEPTION(
            DbError, install.dmod.exec(QStringLiteral("INSERT INTO KIMLIK (PS, PKNO) VALUES (?, ?)"),
                                       {7, QStringLiteral("gizli-77")}));
        QVERIFY_THROWS_EXCEPTION(DbError, install.dmod.exec(QStringLiteral("SELECT NOPE FROM KIMLIK")));
        // The previous handler is restored before any check, because a failing QCOMPARE returns
        // from the function and would otherwise leave this handler installed.
        qInstallMessageHandler(previous);
        QCOMPARE(logged.size(), 2);
        // The log line must start with the statement text as written, placeholders included,
        // followed by " ->". The bound value "gizli-77" must not appear in it.
        QVERIFY2(logged.at(0).startsWith(QStringLiteral("INSERT INTO KIMLIK (PS, PKNO) VALUES (?, ?) ->")),
                 qPrintable(logged.at(0)));
        QVERIFY(!logged.at(0).contains(QStringLiteral("gizli")));
        QVERIFY2(logged.at(1).contains(QStringLiteral("NOPE")), qPrintable(logged.at(1)));
    }

    // addPayrollFieldColumns with 3 must append SAAT3, DAKIKA3 and GUN3 in that order at the end
    // of PUANTAJ; mid from the old size checks both position and order. UCRETLER only has to
    // contain SAAT3, UCRET3 and GUN3. The two inserts show the new columns accept values before
    // they are dropped.
    void payrollFieldColumns()
    {
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        const QStringList dailyBefore = columnsOf(install.dmod, QStringLiteral("PUANTAJ"));
        addPayrollFieldColumns(install.dmod, 3);
        QCOMPARE(columnsOf(install.dmod, QStringLiteral("PUANTAJ")).mid(dailyBefore.size()),
                 QStringList({QStringLiteral("SAAT3"), QStringLiteral("DAKIKA3"), QStringLiteral("GUN3")}));
        const QStringList wages = columnsOf(install.dmod, QStringLiteral("UCRETLER"));
        for (const QString &column :
             {QStringLiteral("SAAT3"), QStringLiteral("UCRET3"), QStringLiteral("GUN3")})
            QVERIFY(wages.contains(column));
        install.dmod.exec(
            QStringLiteral("INSERT INTO PUANTAJ (PKNO, SAAT3, DAKIKA3, GUN3) VALUES ('1', '08:00', 480, 1)"));
        install.dmod.exec(QStringLiteral(
            "INSERT INTO UCRETLER (PKNO, SAAT3, UCRET3, GUN3) VALUES ('1', '160:00', 12.5, 20)"));
        // The columns are dropped while rows still hold values in them, and PUANTAJ must come back
        // to exactly its earlier column list.
        dropPayrollFieldColumns(install.dmod, 3);
        QCOMPARE(columnsOf(install.dmod, QStringLiteral("PUANTAJ")), dailyBefore);
        QVERIFY(!columnsOf(install.dmod, QStringLiteral("UCRETLER")).contains(QStringLiteral("UCRET3")));
    }

    // Installation::create on an existing installation must fail with a message containing "zaten
    // var". The file size is unchanged and only the one seeded user remains, so nothing was
    // written over the existing database.
    void initRefusesExistingDatabase()
    {
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        const QFileInfo before(install.settings.databasePath());
        QString error;
        QVERIFY(!Installation::create(install.settings, QStringLiteral("x"), false, &error));
        QVERIFY(error.contains(QStringLiteral("zaten var")));
        QCOMPARE(QFileInfo(install.settings.databasePath()).size(), before.size());
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT COUNT(*) FROM KULLANICI")).toInt(), 1);
    }

    // The temporary folder holds no database, so connect must fail with a non-empty client message
    // and leave the connection closed.
    void missingDatabaseGivesClientMessage()
    {
        QTemporaryDir dir;
        const Settings settings(dir.path());
        TDmod dmod(QStringLiteral("missing"));
        QString error;
        QVERIFY(!Installation::connect(settings, dmod, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!dmod.isOpen());
    }

    // splitScript must return only three statements: CREATE TABLE, the trigger and CREATE INDEX.
    // So the SET lines are not returned, and the semicolon in the comment line does not split
    // anything. After SET TERM ^ the trigger body keeps its inner semicolon, and once the
    // terminator is back to ";" the final statement loses its trailing ";".
    void scriptSplitting()
    {
        const QStringList statements = FirebirdAdmin::splitScript(QStringLiteral(
            "SET SQL DIALECT 1;\n-- note; with a semicolon\nCREATE TABLE A (X INTEGER);\nSET TERM ^ ;\n"
            "CREATE TRIGGER T FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND^\nSET TERM ; ^\nCREATE INDEX "
            "I ON A (X);\n"));
        QCOMPARE(statements.size(), 3);
        QVERIFY(statements[1].contains(QStringLiteral("NEW.X = 1;")));
        QCOMPARE(statements[2], QStringLiteral("CREATE INDEX I ON A (X)"));
    }

    // The row is inserted while this process keeps its connection open. After pdks-cli logs in to
    // the same home folder and exits, the row must still be readable through the first connection.
    // The test is skipped only after the insert, when pdks-cli is not found.
    void twoProcessesShareTheDatabase()
    {
        TestInstallation install;
        QVERIFY2(install.ok(), qPrintable(install.error()));
        install.dmod.exec(QStringLiteral("INSERT INTO BOLUM (KOD, AD) VALUES (7, 'Depo')"));
        // While this process holds the connection, the command line opens the same file.
        const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../pdks-cli");
        if (!QFileInfo::exists(cli))
            QSKIP("pdks-cli is not built beside the tests");
        QProcess process;
        process.start(cli, {QStringLiteral("--home"), install.home(), QStringLiteral("--user"),
                            QStringLiteral("ADMIN"), QStringLiteral("--password"), QStringLiteral("admin"),
                            QStringLiteral("status")});
        // The second process gets 30 seconds to finish. Its standard error becomes the failure
        // message when the exit code is not 0.
        QVERIFY(process.waitForFinished(30000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        QVERIFY(process.readAllStandardOutput().contains("giriş başarılı"));
        QCOMPARE(install.dmod.scalar(QStringLiteral("SELECT AD FROM BOLUM WHERE KOD = 7")).toString(),
                 QStringLiteral("Depo"));
    }
};

QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
