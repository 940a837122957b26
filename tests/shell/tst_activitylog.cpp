/*
 * Checks ActivityLog's fixed-size binary records. encodeRecord lays out each entry in 192 bytes
 * and decodeRecord reads one back. append adds a record to a per-user file in a folder, and read
 * returns that user's records. The slots pin byte offsets and cut lengths, and cover a file whose
 * size is not a whole number of records.
 */
#include "shell/ActivityLog.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstring>

class ActivityLogTest : public QObject
{
    Q_OBJECT

private:
    // Reads the 8 bytes at offset as a little-endian integer and copies them into a double, so the
    // check depends neither on the host's byte order nor on the offset's alignment.
    static double doubleAt(const QByteArray &record, int offset)
    {
        const quint64 bits = qFromLittleEndian<quint64>(record.constData() + offset);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private slots:
    void recordLayout()
    {
        const ActivityLog::Entry entry{QStringLiteral("ŞEREF"), QDateTime(QDate(2007, 3, 5), QTime(18, 0)), 1,
                                       QStringLiteral("Programa Girdi...")};
        const QByteArray record = ActivityLog::encodeRecord(entry);
        // Layout checked below: user length at 0 with its characters from 1, date at 16, time of
        // day at 24, kind at 32, text length at 36 and text from 37.
        QCOMPARE(record.size(), 192);
        QCOMPARE(int(quint8(record[0])), 5);
        QCOMPARE(quint8(record[1]), quint8(0xDE)); // Ş in code page 1254
        QCOMPARE(record.mid(2, 4), QByteArray("EREF"));
        QCOMPARE(doubleAt(record, 16), 39146.0); // 5 March 2007 as days since 30 December 1899
        // 18:00 as a fraction of a day: 18 / 24 = 0.75.
        QCOMPARE(doubleAt(record, 24), 0.75);
        QCOMPARE(qFromLittleEndian<qint32>(record.constData() + 32), 1);
        // 17 is the length of "Programa Girdi...".
        QCOMPARE(int(quint8(record[36])), 17);
        QCOMPARE(record.mid(37, 17), QByteArray("Programa Girdi..."));
    }

    void longTextsAreCut()
    {
        const ActivityLog::Entry entry{QStringLiteral("ABCDEFGHIJKLMNOPQRS"),
                                       QDateTime(QDate(2020, 1, 1), QTime(0, 0)), 4,
                                       QString(200, QLatin1Char('x'))};
        const QByteArray record = ActivityLog::encodeRecord(entry);
        // The 19-letter user is cut to 15 characters and the 200-character text to 150, both in
        // the length bytes and after decoding.
        QCOMPARE(int(quint8(record[0])), 15);
        QCOMPARE(int(quint8(record[36])), 150);
        const ActivityLog::Entry back = ActivityLog::decodeRecord(record);
        QCOMPARE(back.user, QStringLiteral("ABCDEFGHIJKLMNO"));
        QCOMPARE(back.text.size(), 150);
    }

    void appendAndReadBack()
    {
        QTemporaryDir dir;
        const QDateTime first(QDate(2007, 3, 5), QTime(8, 15, 30));
        QVERIFY(ActivityLog::append(
            dir.path(), {QStringLiteral("AHMET"), first, 1, QStringLiteral("Programa Girdi...")}));
        QVERIFY(ActivityLog::append(
            dir.path(), {QStringLiteral("AHMET"), first.addSecs(60), 4, QStringLiteral("Günlük")}));
        // Two records of 192 bytes each, in a file named after the user with the .Anf suffix.
        QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("AHMET.Anf"))).size(), 384);
        const QList<ActivityLog::Entry> entries = ActivityLog::read(dir.path(), QStringLiteral("AHMET"));
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].when, first);
        QCOMPARE(entries[1].kind, 4);
        QCOMPARE(entries[1].text, QStringLiteral("Günlük"));
        // A user with no file gives an empty list.
        QVERIFY(ActivityLog::read(dir.path(), QStringLiteral("NOBODY")).isEmpty());
    }

    void tornRecordIsDropped()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("U.Anf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 100 bytes, less than one record, stand for a record left half written.
        file.write(QByteArray(100, '\0'));
        file.close();
        QVERIFY(ActivityLog::append(
            dir.path(), {QStringLiteral("U"), QDateTime::currentDateTime(), 2, QStringLiteral("t")}));
        // After the append the file holds exactly one record, so the partial bytes are not kept in
        // front of the new record.
        QCOMPARE(QFileInfo(file.fileName()).size(), 192);
        QCOMPARE(ActivityLog::read(dir.path(), QStringLiteral("U")).first().text, QStringLiteral("t"));
    }
};

QTEST_GUILESS_MAIN(ActivityLogTest)
#include "tst_activitylog.moc"
