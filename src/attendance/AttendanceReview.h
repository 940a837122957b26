#pragma once

#include "personnel/PersonnelFilter.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TDmod;

// The kinds of deviation the review can be narrowed to, in the order of its "Durum" list.
enum class ReviewDeviation {
    All,         // "Tümü"
    Absent,      // "Devamsız Olanlar"
    Late,        // "Geç Kalanlar"
    EarlyLeave,  // "Erken Çıkanlar"
    Missing,     // "Eksik Süresi Olanlar"
    Underworked, // "Eksik Çalışanlar": missing time, lateness or early leave
    Overtime,    // "Mesaiye Kalanlar"
    NoOvertime,  // "Mesaiye Gelmeyenler"
    Attended,    // "Çalışan Personeller"
};

// The orders of the "Sıralama" page.
enum class ReviewOrder { DateCard, CardDate, Name, Department };

struct ReviewFilter
{
    QDate first;
    QDate last;
    QString card;      // "Kart Numarası" as typed; blank or all zeros does not restrict
    QString firstName; // prefix of KIMLIK.AD; blank does not restrict
    QString surname;   // prefix of KIMLIK.SOYAD
    ReviewDeviation deviation = ReviewDeviation::All;
    PersonnelFilter organisation; // codes of the six drop-downs; only those fields are used
    ReviewOrder order = ReviewOrder::DateCard;
};

struct ReviewColumn
{
    QString title;  // grid header
    QString column; // PUANTAJ column shown
};

// One listed PUANTAJ row: the values in column order, and the person-day it belongs to.
struct ReviewRow
{
    QString card;
    QDate date;
    QVariantList values;
};

// The rules of the attendance review: which daily rows are listed for a filter, with which columns, and the
// explanation of a listed day. Reads only; nothing here writes to the database.
class AttendanceReview
{
public:
    explicit AttendanceReview(const TDmod &dmod);

    // Reads the payroll fields; the columns follow them. Throws DbError.
    void loadFields();

    static QStringList deviationNames();
    static QStringList orderNames();
    static QString reportLetter(ReviewOrder order);
    static QString reportFile(ReviewDeviation deviation);

    // Card, names, date, entry and exit, one column per payroll field, then the deviations.
    const QList<ReviewColumn> &columns() const { return m_columns; }
    QStringList headers() const;

    // The WHERE condition of the list over PUANTAJ joined with KIMLIK.
    SqlCondition condition(const ReviewFilter &filter) const;
    static QString orderClause(ReviewOrder order);
    QList<ReviewRow> rows(const ReviewFilter &filter) const; // throws DbError

    // The day's explanation as the daily computation would give it now, as text for reading. Computes in
    // memory only: PUANTAJ is left as it is. Throws DbError.
    QString explanation(const QString &card, const QDate &date) const;

private:
    const TDmod &m_dmod;
    QList<int> m_overtimeFields;
    QList<ReviewColumn> m_columns;
};
