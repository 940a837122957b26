/*
 * Builds the throwaway installation that tests run against, plus helpers around it. The
 * constructor creates the installation and its database, then connects the TDmod; if either step
 * fails, ok() is false and error() holds the reason, and because of the && the connection is not
 * tried after a failed creation. The other helpers add a user row, sum the engine's read counters,
 * read a PDF's text through the external pdftotext, and run the command line in this process while
 * capturing its output.
 */
#include "TestInstallation.h"

#include <QProcess>

#include "shell/Cli.h"
#include "shell/Installation.h"
#include "shell/Passwords.h"

// settings is built from m_dir's path, which works because m_dir is declared before it and so is
// constructed first.
TestInstallation::TestInstallation(bool demo)
    : settings(m_dir.path())
    , dmod(QStringLiteral("test"))
    , session(settings, dmod, dialogs)
{
    // Test databases are thrown away: commits need not wait for the disk.
    m_ok = Installation::create(settings, QStringLiteral("admin"), demo, &m_error, false) &&
           Installation::connect(settings, dmod, &m_error);
    // The user is set even when setup failed, so tests check ok() first.
    session.setCurrentUser(AdminUser);
}

void addTestUser(const TDmod &dmod, const QString &name, const QString &password,
                 const QMap<QString, int> &rights)
{
    QStringList columns{QStringLiteral("KAD"), QStringLiteral("PASS")};
    QVariantList values{name, Passwords::hash(password)};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
    // Column names come from rightColumns(); keys in rights that match no column are ignored.
    for (const RightColumn &right : rightColumns()) {
        columns << QString::fromLatin1(right.column);
        values << rights.value(QString::fromLatin1(right.column), 0);
        marks << QStringLiteral("?");
    }
    dmod.exec(QStringLiteral("INSERT INTO KULLANICI (%1) VALUES (%2)")
                  .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
              values);
}

qint64 recordsRead(const TDmod &dmod)
{
    return dmod
        .scalar(QStringLiteral("SELECT SUM(R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS) FROM "
                               "MON$ATTACHMENTS A JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID"))
        .toLongLong();
}

QString pdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // Waits up to 60 s; a timeout or a program that never started gives an empty string.
    if (!pdftotext.waitForFinished(60000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

CliRun runCli(const QString &home, const QString &user, const QString &password, const QStringList &arguments)
{
    CliRun run;
    QTextStream outStream(&run.out);
    QTextStream errStream(&run.err);
    // The login options come before the test's own arguments.
    run.code = runCommandLine(QStringList{QStringLiteral("--home"), home, QStringLiteral("--user"), user,
                                          QStringLiteral("--password"), password} +
                                  arguments,
                              outStream, errStream);
    // Flushing moves buffered text into run.out and run.err before they are returned.
    outStream.flush();
    errStream.flush();
    return run;
}
