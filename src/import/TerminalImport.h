#pragma once

#include "TerminalLayout.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Session;

// The six counters of a run, shown by the import window under these labels.
struct ImportCounters
{
    int imported = 0;           // "Aktarilan Kayit Sayisi"
    int undefinedCard = 0;      // "Tanimsiz Kart Sayisi"
    int invalidDateTime = 0;    // "Geçersiz Tarih ve Saat"
    int repeated = 0;           // "Tekrar Eden Kart" (repeats and special cards refused for time or repeat)
    int invalidTerminal = 0;    // "Geçersiz Terminal"
    int invalidSpecialCard = 0; // "Geçersiz Mazeret Karti"
    int invalidLine = 0;        // lines holding a byte that code page 1254 does not define

    int errorSum() const
    {
        return undefinedCard + invalidDateTime + repeated + invalidTerminal + invalidSpecialCard +
               invalidLine;
    }
};

// A rejected line: the raw line, the reason and the offending item ("Hatali Kayit", "Hatanin Sebebi",
// "Hatali Bilgi").
struct ImportError
{
    QString line;
    QString reason;
    QString item;
};

struct TerminalImportInput
{
    std::optional<TerminalLayout> layout; // the selected terminal type
    QString filePath;                     // absolute path of the terminal file
    int tolerance = 5;                    // minutes within which a second punch is a repeat
    bool keyOption = false;               // option Key: the key pressed tells entry from exit
    QDateTime now; // names the log files and LoadedDate; invalid means the current time
    // Called between the commit and the trimming of the file; may throw to stop the run there.
    std::function<void()> committed;
};

// Sent after every line of the run.
struct TerminalImportProgress
{
    int line = 0;      // lines done
    int lineCount = 0; // lines of the file
    const ImportCounters *counters = nullptr;
    const ImportError *error = nullptr; // the line's error, if it was rejected
    const QString *imported = nullptr;  // the line, if it was imported
};
using ImportProgressCallback = std::function<void(const TerminalImportProgress &)>;

struct TerminalImportResult
{
    enum class Outcome {
        Done,           // the run was committed (lines may still have been rejected)
        FileMissing,    // "Dosya Hatası": nothing read
        NoType,         // "Saat Tipi Hatası"
        FileUnreadable, // "Dosya Açma Hatası": nothing imported, the run is logged
        DatabaseError,  // rolled back: the tables and the terminal file are as they were
        Busy,           // another import or a manual punch entry holds the database: nothing done
    };
    Outcome outcome = Outcome::Done;
    QString messageTitle; // what stopped the run, for the user
    QString messageText;
    ImportCounters counters;
    QList<ImportError> errors;
    QStringList imported;
    QStringList log;      // what the run read and wrote
    QStringList problems; // files that could not be written after the commit ("Dosya Hatası")

    bool wasRun() const { return outcome == Outcome::Done; }
};

// The terminal file import: reads the file, cuts each line by the terminal type, stores every accepted
// punch as an entry or exit of an entry/exit record and applies special pass cards.
//
// One run is one database transaction. Only after it commits are the lines read removed from the terminal
// file (lines appended meanwhile by the fetch program stay) and the error and transfer files written; a run
// that fails or is cut short leaves the tables and the terminal file as they were. The transaction also
// records which leading bytes of the file it consumed, so a run stopped after its commit but before the
// trimming is completed by the next one, which skips exactly those bytes: every line is imported once.
// A run claims the punch writers' run (RunGuard), so two imports or an import and a manual entry never
// interleave.
class TerminalImport
{
public:
    explicit TerminalImport(Session &session);

    // The window and pdks-cli call this; progress may throw to abandon the run (it then rolls back).
    TerminalImportResult run(const TerminalImportInput &input, const ImportProgressCallback &progress = {});

    // Temp/ER<month name><year>.Err, Temp/ER<year>.Err and Temp/TR<mmyyyy>.Tnf for a day.
    static QString monthlyErrorFile(const QString &tempFolder, const QDate &day);
    static QString yearlyErrorFile(const QString &tempFolder, const QDate &day);
    static QString transferFile(const QString &tempFolder, const QDate &day);
    // A block of those files: the starred header with the time, the lines, an empty line (cp1254, CR LF).
    static QByteArray logBlock(const QDateTime &when, const QStringList &lines);
    // LoadedDate after a run.
    static QString loadedDateText(const QDateTime &when);

private:
    Session &m_session;
};
