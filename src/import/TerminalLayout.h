#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QSqlRecord;
class TDmod;

// The items of one terminal file line as cut, untrimmed.
struct TerminalFields
{
    QString card;
    QString day;
    QString month;
    QString year;
    QString hour;
    QString minute;
    QString key;
    QString terminal;

    QString dateText() const { return day + QLatin1Char('.') + month + QLatin1Char('.') + year; }
    QString timeText() const { return hour + QLatin1Char(':') + minute; }
};

// A terminal type (SAAT): where each item stands in a line of the terminal file, which key characters mark
// an entry, the fetch program and the terminal file.
struct TerminalLayout
{
    // Positions count from 1; the item is `length` characters from `start`, cut short at the end of the line.
    struct Item
    {
        int start = 1;
        int length = 0;

        // Where the item stands in a line of `lineSize` characters: a start of 0 reads from the first
        // character, as the terminal programs' own layouts expect; size 0 when it lies beyond the line.
        struct Span
        {
            int from = 0;
            int size = 0;
        };
        Span spanIn(qsizetype lineSize) const;
    };

    QString name;                           // TIP
    Item card;                              // PKNOBAS, PKNOBIT
    Item year;                              // YILBAS, YILBIT
    Item month;                             // AYBAS, AYBIT
    Item day;                               // GUNBAS, GUNBIT
    Item key;                               // TUSBAS, TUSBIT
    Item hour;                              // SAATBAS, SAATBIT
    Item minute;                            // DAKIKABAS, DAKIKABIT
    Item terminal;                          // MKBAS, MKBIT
    QString entryKey = QStringLiteral("1"); // GIRIS
    QString exitKey = QStringLiteral("2");  // CIKIS
    std::array<QString, 3> moreEntryKeys;   // GIRIS1..3
    std::array<QString, 3> moreExitKeys;    // CIKIS1..3 (kept and shown, never compared)
    bool isDefault = false;                 // AKTIF "*"
    QString programPath;                    // EXEPATH
    QString transferFile;                   // TRANSFILE

    static constexpr int NameLength = 10;
    static constexpr int PathLength = 75;

    // The values a new type starts with; the minute item is left as it is.
    void setNewTypeDefaults();

    TerminalFields cut(const QString &line) const;
    // With option Key on: GIRIS, GIRIS1, GIRIS2 or GIRIS3 marks an entry, anything else an exit.
    // Blank key slots mark nothing.
    bool isEntryKey(const QString &key) const;

    static TerminalLayout fromRecord(const QSqlRecord &record);
};

// The import's reading of a time text: more than four characters, a colon third and digits elsewhere;
// the minute is hours * 60 + minutes without a range check ("25:99" is 1599). Nothing for an invalid text
// or one too large to count with.
std::optional<int> readPunchMinute(QStringView timeText);
// Day, month and year as cut (blanks around each number allowed); a two-digit year is in 2000-2099.
// An invalid QDate when they do not make a date.
QDate readPunchDate(QStringView day, QStringView month, QStringView year);

namespace TerminalLayouts {

// Throw DbError.
QStringList names(const TDmod &dmod);
std::optional<TerminalLayout> find(const TDmod &dmod, const QString &name);
std::optional<TerminalLayout> defaultLayout(const TDmod &dmod);
// Stores a new type, or the type named oldName under the values given. A default type takes the mark
// from every other type, so at most one type is the default. Throw DbError.
void insert(const TDmod &dmod, const TerminalLayout &layout);
void update(const TDmod &dmod, const QString &oldName, const TerminalLayout &layout);

} // namespace TerminalLayouts
