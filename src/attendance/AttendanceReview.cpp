/*
 * Builds the attendance review grid. loadFields lays out the columns (six fixed ones, one per
 * payroll field in KOD order, then the deviation columns) and notes which fields count as
 * overtime. condition turns a ReviewFilter into an SQL WHERE with bound values, and orderClause
 * adds the sort. rows runs both over PUANTAJ joined to KIMLIK and BOLUM and returns one ReviewRow
 * per listed day, with values in header order. loadFields must run before rows or condition,
 * because the select list and the overtime tests come from the state it sets; explanation renders
 * one day's computation from explainDay as text.
 */
#include "AttendanceReview.h"

#include "attendance/DailyComputation.h"
#include "storage/TDmod.h"

namespace {

// The deviation columns after the payroll fields: title and duration-text column, then the social-security
// day.
const struct
{
    const char *title;
    const char *column;
} DeviationColumns[] = {
    {"Dvms.", "DEVAMSIZLIKS"}, {"Geç", "GECS"},        {"Eksik", "EKSIKS"},
    {"Erk.", "ERKENS"},        {"D.Ceza", "DEVCEZAS"}, {"Geç C.", "GECCEZAS"},
    {"Ek.Cz.", "EKCEZAS"},     {"Er.Cz.", "ERCEZAS"},  {"SSK", "SSKD"},
};

// Overtime fields joined into one condition; an empty list restricts nothing.
QString overtimeCondition(const QList<int> &fields, const QString &test, const QString &joiner)
{
    // Fields {2, 5} with "> 0" and " OR " give "(COALESCE(PUANTAJ.DAKIKA2, 0) > 0 OR
    // COALESCE(PUANTAJ.DAKIKA5, 0) > 0)"; COALESCE makes a null minute count as zero.
    QStringList parts;
    for (const int code : fields)
        parts << QStringLiteral("COALESCE(PUANTAJ.DAKIKA%1, 0) %2").arg(code).arg(test);
    return parts.isEmpty() ? QString() : QLatin1Char('(') + parts.join(joiner) + QLatin1Char(')');
}

} // namespace

AttendanceReview::AttendanceReview(const TDmod &dmod)
    : m_dmod(dmod)
{}

void AttendanceReview::loadFields()
{
    // Both lists are rebuilt from scratch, so calling loadFields again picks up changed payroll
    // fields without duplicating them.
    m_overtimeFields.clear();
    // These six columns keep their places: rows reads the card from column 0 and the date from
    // column 3.
    m_columns = {{QStringLiteral("Kart No"), QStringLiteral("PKNO")},
                 {QStringLiteral("Adı"), QStringLiteral("AD")},
                 {QStringLiteral("Soyadı"), QStringLiteral("SOYAD")},
                 {QStringLiteral("Tarih"), QStringLiteral("TARIH")},
                 {QStringLiteral("Giriş"), QStringLiteral("GIRIS")},
                 {QStringLiteral("Çıkış"), QStringLiteral("CIKIS")}};
    QSqlQuery fields = m_dmod.exec(QStringLiteral("SELECT KOD, KAD, BKOD FROM BORDRO ORDER BY KOD"));
    while (fields.next()) {
        const int code = fields.value(0).toInt();
        // The grid shows each field's SAAT<code> duration text under its trimmed KAD title; code 7
        // gives column SAAT7.
        m_columns << ReviewColumn{fields.value(1).toString().trimmed(), QStringLiteral("SAAT%1").arg(code)};
        // A field whose BKOD is "M" counts as overtime for the Overtime and NoOvertime kinds.
        if (fields.value(2).toString().trimmed() == QLatin1String("M"))
            m_overtimeFields << code;
    }
    for (const auto &column : DeviationColumns)
        m_columns << ReviewColumn{QString::fromUtf8(column.title), QString::fromLatin1(column.column)};
}

QStringList AttendanceReview::deviationNames()
{
    // Listed in ReviewDeviation order; AttendanceReport looks names up by the enum's value.
    return {QStringLiteral("Tümü"),
            QStringLiteral("Devamsız Olanlar"),
            QStringLiteral("Geç Kalanlar"),
            QStringLiteral("Erken Çıkanlar"),
            QStringLiteral("Eksik Süresi Olanlar"),
            QStringLiteral("Eksik Çalışanlar"),
            QStringLiteral("Mesaiye Kalanlar"),
            QStringLiteral("Mesaiye Gelmeyenler"),
            QStringLiteral("Çalışan Personeller")};
}

QStringList AttendanceReview::orderNames()
{
    return {QStringLiteral("Tarih, Saat, Kart No"), QStringLiteral("Kart No, Tarih, Saat"),
            QStringLiteral("Ad Soyad, Tarih, Saat"), QStringLiteral("Bölüm, Tarih, Saat")};
}

QString AttendanceReview::reportLetter(ReviewOrder order)
{
    // DateCard, and any value outside the listed cases, fall through to "T".
    switch (order) {
    case ReviewOrder::CardDate:
        return QStringLiteral("K");
    case ReviewOrder::Name:
        return QStringLiteral("A");
    case ReviewOrder::Department:
        return QStringLiteral("B");
    case ReviewOrder::DateCard:
        break;
    }
    return QStringLiteral("T");
}

QString AttendanceReview::reportFile(ReviewDeviation deviation)
{
    static const QStringList names{
        QStringLiteral("PuantajGenel.frf"),      QStringLiteral("PuantajDevamsizlik.frf"),
        QStringLiteral("PuantajGec.frf"),        QStringLiteral("PuantajErken.frf"),
        QStringLiteral("PuantajEksikSure.frf"),  QStringLiteral("PuantajEksikCalisma.frf"),
        QStringLiteral("PuantajMesaiKalan.frf"), QStringLiteral("PuantajMesaiKalmayan.frf"),
        QStringLiteral("PuantajCalisan.frf")};
    // value() yields an empty string for a deviation beyond the nine names.
    return names.value(int(deviation));
}

QStringList AttendanceReview::headers() const
{
    // Titles come in column order, the same order as each row's values.
    QStringList titles;
    for (const ReviewColumn &column : m_columns)
        titles << column.title;
    return titles;
}

SqlCondition AttendanceReview::condition(const ReviewFilter &filter) const
{
    SqlCondition condition;
    // Both ends of the date range are included.
    condition.add(QStringLiteral("PUANTAJ.TARIH >= ? AND PUANTAJ.TARIH <= ?"), {filter.first, filter.last});

    bool isNumber = false;
    const int number = filter.card.trimmed().toInt(&isNumber);
    // Zero and non-numbers filter nothing, so "00000" or an empty card lists every person. A card
    // is matched against KIMLIK.PS.
    if (isNumber && number != 0)
        condition.add(QStringLiteral("KIMLIK.PS = ?"), {number});

    // A plain prefix, whatever the letter case: a typed % or _ is a letter like any other.
    const auto prefix = [&](const char *column, const QString &text) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty())
            condition.add(QStringLiteral("UPPER(KIMLIK.%1) STARTING WITH UPPER(CAST(? AS VARCHAR(30)))")
                              .arg(QLatin1String(column)),
                          {trimmed});
    };
    prefix("AD", filter.firstName);
    prefix("SOYAD", filter.surname);

    switch (filter.deviation) {
    case ReviewDeviation::All:
        break;
    case ReviewDeviation::Absent:
        condition.add(QStringLiteral("PUANTAJ.DEVAMSIZLIKD > 0"));
        break;
    case ReviewDeviation::Late:
        condition.add(QStringLiteral("PUANTAJ.GECD > 0"));
        break;
    case ReviewDeviation::EarlyLeave:
        condition.add(QStringLiteral("PUANTAJ.ERKEND > 0"));
        break;
    case ReviewDeviation::Missing:
        condition.add(QStringLiteral("PUANTAJ.EKSIKD > 0"));
        break;
    case ReviewDeviation::Underworked:
        // A day qualifies when it has any of missing time, a late entry or an early exit.
        condition.add(QStringLiteral("(PUANTAJ.EKSIKD > 0 OR PUANTAJ.GECD > 0 OR PUANTAJ.ERKEND > 0)"));
        break;
    case ReviewDeviation::Overtime:
        // With no "M" field loaded, the condition is empty and every day in range is listed.
        condition.add(overtimeCondition(m_overtimeFields, QStringLiteral("> 0"), QStringLiteral(" OR ")));
        break;
    // Every overtime field must be under one minute; with no overtime field loaded, nothing is
    // restricted.
    case ReviewDeviation::NoOvertime:
        // A field the day never touched counts as no overtime.
        condition.add(overtimeCondition(m_overtimeFields, QStringLiteral("< 1"), QStringLiteral(" AND ")));
        break;
    case ReviewDeviation::Attended:
        // A day counts as attended when it has either an entry or an exit text.
        condition.add(
            QStringLiteral("(COALESCE(PUANTAJ.GIRIS, '') <> '' OR COALESCE(PUANTAJ.CIKIS, '') <> '')"));
        break;
    }

    // The organisation lists are tested against KIMLIK's columns.
    condition.add(filter.organisation.listsOnly().condition(QStringLiteral("KIMLIK.")));
    return condition;
}

QString AttendanceReview::orderClause(ReviewOrder order)
{
    // Each clause starts with a space because it is appended straight after the WHERE text.
    switch (order) {
    case ReviewOrder::CardDate:
        return QStringLiteral(" ORDER BY PUANTAJ.PKNO, PUANTAJ.TARIH");
    case ReviewOrder::Name:
        return QStringLiteral(" ORDER BY KIMLIK.AD, KIMLIK.SOYAD, PUANTAJ.TARIH");
    case ReviewOrder::Department:
        return QStringLiteral(" ORDER BY BOLUM.AD, PUANTAJ.TARIH, PUANTAJ.PKNO");
    case ReviewOrder::DateCard:
        break;
    }
    return QStringLiteral(" ORDER BY PUANTAJ.TARIH, PUANTAJ.PKNO");
}

QList<ReviewRow> AttendanceReview::rows(const ReviewFilter &filter) const
{
    QStringList selected;
    for (const ReviewColumn &column : m_columns) {
        // Name columns come from KIMLIK; every other column, the payroll and deviation ones
        // included, comes from PUANTAJ.
        const bool person = column.column == QLatin1String("AD") || column.column == QLatin1String("SOYAD");
        selected << (person ? QStringLiteral("KIMLIK.") : QStringLiteral("PUANTAJ.")) + column.column;
    }
    const SqlCondition where = condition(filter);
    QSqlQuery query =
        m_dmod.exec(QStringLiteral("SELECT %1 FROM PUANTAJ LEFT JOIN KIMLIK ON PUANTAJ.PKNO = KIMLIK.PKNO "
                                   "LEFT JOIN BOLUM ON KIMLIK.BOLUM = BOLUM.KOD")
                            .arg(selected.join(QStringLiteral(", "))) +
                        where.where() + orderClause(filter.order),
                    where.values);
    QList<ReviewRow> rows;
    const int count = int(m_columns.size());
    while (query.next()) {
        ReviewRow row;
        // Card and date are taken from the fixed places 0 and 3 that loadFields sets up.
        row.card = query.value(0).toString().trimmed();
        row.date = query.value(3).toDate();
        // One value is taken per column, so row.values lines up with headers().
        for (int i = 0; i < count; ++i) {
            const QVariant value = query.value(i);
            // A dialect-1 date arrives as a timestamp; the day is what the grid shows.
            if (value.typeId() == QMetaType::QDateTime)
                row.values << QVariant(value.toDate());
            else if (value.typeId() == QMetaType::QString)
                row.values << QVariant(value.toString().trimmed());
            else
                row.values << value;
        }
        rows << row;
    }
    return rows;
}

QString AttendanceReview::explanation(const QString &card, const QDate &date) const
{
    // explainDay computes the day from the current records; here the result is only turned into
    // text.
    const DayExplanation day = explainDay(m_dmod, card, date);
    QStringList lines{
        QStringLiteral("Kart No : %1    Tarih : %2").arg(card, date.toString(QStringLiteral("dd.MM.yyyy"))),
        QStringLiteral("Günün bugünkü kayıtlarla hesabı (veri tabanına yazılmaz):"), QString()};
    // The problem line comes before the steps, and only when set; each log line is prefixed so it
    // reads apart from the steps.
    if (!day.problem.isEmpty())
        lines << day.problem;
    lines << day.steps;
    for (const QString &line : day.log)
        lines << QStringLiteral("Hesaplama günlüğüne: ") + line;
    return lines.join(QLatin1Char('\n'));
}
