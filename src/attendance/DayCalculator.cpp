#include "DayCalculator.h"

#include "attendance/Penalty.h"
#include "convert/Conversions.h"

#include <QLocale>
#include <algorithm>

namespace {

const Shift EmptyShift{};

int overlap(int a, int b, int c, int d)
{
    return (a < d && c < b) ? std::min(b, d) - std::max(a, c) : 0;
}

QString dayText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-");
}

// -1 before the day (a NULL date too), 0 on it, 1 after it.
int relation(const QDate &date, const QDate &day)
{
    if (!date.isValid() || date < day)
        return -1;
    return date == day ? 0 : 1;
}

struct LeaveInterval
{
    int start = 0;
    int end = 0;
};

// One day's working state: the accumulators, the flags and the loaded shift.
class DayWork
{
public:
    DayWork(const RunTables &tables, const PersonInfo &person, const WorkGroup &group,
            const DayInputs &inputs, DailyTrace *trace)
        : m_tables(tables)
        , m_person(person)
        , m_group(group)
        , m_in(inputs)
        , m_trace(trace)
    {
        reset();
    }

    DayResult run();

private:
    template <typename Make> void note(Make make) const
    {
        if (m_trace)
            m_trace->steps << make();
    }

    // A span of the day for drawing it, explained by the step noted last.
    void mark(TraceSpan::Kind kind, int from, int to, int field = 0) const
    {
        if (m_trace)
            m_trace->spans << TraceSpan{kind, from, to, field, int(m_trace->steps.size()) - 1};
    }
    int frameMinute(const QDate &date, int minute) const;

    const Shift &shift() const { return m_shift ? *m_shift : EmptyShift; }
    QString fieldText(int code) const;
    QString shiftText() const;

    void reset();
    void writeRow();
    void loadShift(int subGroup);
    bool acceptPair(const PunchRecord &record, int &entry, int &exit, QString *why) const;
    bool acceptSinglePunch(int minute, const QDate &date) const;
    std::optional<LeaveInterval> mapLeave(const LeaveRecord &leave) const;
    int breakDeduction(int from, int to) const;
    void handleRecord(const PunchRecord &record, int index);
    void pairStep(const PunchRecord &record, int entry, int exit);
    void bandStep(int band, int entry, int exit);
    void closeDay();
    void creditHourlyLeave();
    void applyHoliday();
    void applyPenalties();
    void normalFirst();
    void missingTime();
    void fullDayRule();

    const RunTables &m_tables;
    const PersonInfo &m_person;
    const WorkGroup &m_group;
    const DayInputs &m_in;
    DailyTrace *m_trace;
    DayResult m_result;

    DayRow m_row;
    bool m_attended = false;
    bool m_firstPair = true;
    const Shift *m_shift = nullptr;
    bool m_normalBand = false;
    int m_currentDepartment = 0;
};

QString DayWork::fieldText(int code) const
{
    const QString name = m_tables.fieldNames.value(code);
    return name.isEmpty() ? QStringLiteral("alan %1").arg(code)
                          : QStringLiteral("alan %1 \"%2\"").arg(code).arg(name);
}

QString DayWork::shiftText() const
{
    return m_shift ? QStringLiteral("\"%1\" (kod %2)").arg(m_shift->name).arg(m_shift->code)
                   : QStringLiteral("boş vardiya (tanımı yok)");
}

// Where a recorded clock time lies in the day's frame, before the pair rules clamp it.
int DayWork::frameMinute(const QDate &date, int minute) const
{
    return minute + 1440 * (relation(date, m_in.date) + (shift().nextDay ? 1 : 0));
}

void DayWork::reset()
{
    m_row = DayRow{};
    m_row.card = m_person.card;
    m_row.date = m_in.date;
    m_attended = false;
    m_firstPair = true;
}

void DayWork::writeRow()
{
    m_result.rows << m_row;
    note([&] {
        QStringList parts{QStringLiteral("bölüm %1").arg(m_row.department)};
        if (!m_row.entryText.isEmpty() || !m_row.exitText.isEmpty())
            parts << QStringLiteral("giriş %1, çıkış %2").arg(m_row.entryText, m_row.exitText);
        const QString status = m_row.absence >= 1 ? QStringLiteral("Devamsız") : m_row.status;
        if (!status.isEmpty())
            parts << QStringLiteral("durum \"%1\"").arg(status);
        const QList<std::pair<QString, int>> values = {
            {QStringLiteral("devamsızlık"), m_row.absence},
            {QStringLiteral("devamsızlık cezası"), m_row.absencePenalty},
            {QStringLiteral("geç kalma"), m_row.lateness},
            {QStringLiteral("geç kalma cezası"), m_row.latenessPenalty},
            {QStringLiteral("erken çıkma"), m_row.earlyLeave},
            {QStringLiteral("erken çıkma cezası"), m_row.earlyLeavePenalty},
            {QStringLiteral("eksik süre"), m_row.missing},
            {QStringLiteral("eksik süre cezası"), m_row.missingPenalty}};
        for (const auto &[label, value] : values) {
            if (value >= 1)
                parts << label + QLatin1Char(' ') + traceMinutes(value);
        }
        for (const int code : m_tables.fieldCodes) {
            int minutes = m_row.minutes.value(code);
            const bool overtime = m_tables.fieldKinds.value(code) == QLatin1String("M");
            if (overtime)
                minutes = int(RoundMinutes(m_tables.overtimeDirection, minutes, m_tables.overtimeStep));
            if (minutes >= 1 || m_row.days.value(code) != 0) {
                QString part = fieldText(code) + QLatin1Char(' ') + traceMinutes(std::max(minutes, 0));
                if (overtime && minutes != m_row.minutes.value(code))
                    part += QStringLiteral(" (%1 yuvarlandı)").arg(traceMinutes(m_row.minutes.value(code)));
                if (m_row.days.value(code) != 0)
                    part += QStringLiteral(", %1 gün").arg(m_row.days.value(code));
                parts << part;
            }
        }
        return QStringLiteral("Yazılan satır: ") + parts.join(QStringLiteral("; "));
    });
}

void DayWork::loadShift(int subGroup)
{
    int code = 0;
    QString source;
    if (m_in.shiftOverride) {
        code = *m_in.shiftOverride;
        source = QStringLiteral("kişisel plan");
    } else {
        code = subGroup == 0 ? 0 : m_in.planShifts.value(subGroup, 0);
        source = m_in.planShifts.contains(subGroup) && subGroup != 0 ? QStringLiteral("grup planı")
                                                                     : QStringLiteral("planda satır yok");
    }
    const auto found = m_tables.shifts.constFind(code);
    m_shift = found == m_tables.shifts.cend() ? nullptr : &*found;
    m_normalBand = shift().hasNormalBand(m_tables.fieldKinds);
    note([&] {
        return QStringLiteral("Vardiya: alt grup %1 için %2, kod %3 (%4)%5")
            .arg(subGroup)
            .arg(shiftText())
            .arg(code)
            .arg(source, m_normalBand ? QString() : QStringLiteral("; normal çalışma bandı yok"));
    });
}

// The pair membership test. The reason, for the explanation, is only written when one is asked for.
bool DayWork::acceptPair(const PunchRecord &record, int &entry, int &exit, QString *why) const
{
    const Shift &s = shift();
    const int turnOver = s.turnOver;
    const int dayEnd = s.dayEnd;
    const int g = relation(record.entryDate, m_in.date);
    const int c = relation(record.exitDate, m_in.date);
    const auto decide = [why](bool accepted, auto reason) {
        if (why)
            *why = reason();
        return accepted;
    };
    const auto afterTurnOver = [&] {
        return QStringLiteral("çıkış gün dönümünden (%1) sonra değil").arg(traceMinutes(turnOver));
    };
    entry = record.entryMinute;
    exit = record.exitMinute;
    if (!s.nextDay) {
        if (g < 0) {
            if (c != 0)
                return decide(false,
                              [] { return QStringLiteral("giriş önceki günde, çıkış bu günde değil"); });
            if (exit <= turnOver)
                return decide(false, afterTurnOver);
            entry = turnOver;
            return decide(true, [] {
                return QStringLiteral(
                    "giriş önceki günde, çıkış bu günde gün dönümünden sonra; giriş gün dönümüne "
                    "çekilir");
            });
        }
        if (g == 0) {
            if (c < 0)
                return decide(false, [] { return QStringLiteral("çıkış girişten önceki günde"); });
            if (entry > dayEnd) {
                return decide(false, [&] {
                    return QStringLiteral("giriş gün bitişinden (%1) sonra").arg(traceMinutes(dayEnd));
                });
            }
            if (c == 0 && exit <= turnOver)
                return decide(false, afterTurnOver);
            entry = std::max(entry, turnOver);
            exit = std::min(c == 0 ? exit : exit + 1440, dayEnd);
            return decide(true, [&] {
                return (c == 0 ? QStringLiteral("giriş ve çıkış bu günde")
                               : QStringLiteral("giriş bu günde, çıkış "
                                                "ertesi günde (+24:00)")) +
                       QStringLiteral("; gün dönümü %1 ile gün bitişi %2 arasına alınır")
                           .arg(traceMinutes(turnOver), traceMinutes(dayEnd));
            });
        }
        if (entry + 1440 >= dayEnd) {
            return decide(false, [&] {
                return QStringLiteral("ertesi günün girişi gün bitişinden (%1) önce değil")
                    .arg(traceMinutes(dayEnd));
            });
        }
        entry += 1440;
        exit = std::min(exit + 1440, dayEnd);
        return decide(true, [&] {
            return QStringLiteral(
                       "giriş ertesi günde gün bitişinden (%1) önce (+24:00); çıkış gün bitişiyle sınırlı")
                .arg(traceMinutes(dayEnd));
        });
    }
    if (g < 0) {
        entry = std::max(entry, turnOver);
        if (c < 0) {
            if (exit <= turnOver)
                return decide(false, afterTurnOver);
            return decide(true, [&] {
                return QStringLiteral(
                           "ertesi güne sayılan vardiya: giriş ve çıkış önceki günde, giriş en erken gün "
                           "dönümü %1")
                    .arg(traceMinutes(turnOver));
            });
        }
        exit = std::min(exit + 1440, dayEnd);
        return decide(true, [&] {
            return QStringLiteral(
                       "ertesi güne sayılan vardiya: giriş önceki günde, çıkış bu günde (+24:00), gün "
                       "bitişi %1 ile sınırlı")
                .arg(traceMinutes(dayEnd));
        });
    }
    if (g == 0 && c >= 0) {
        if (dayEnd <= entry + 1440) {
            return decide(false, [&] {
                return QStringLiteral(
                           "ertesi güne sayılan vardiya: giriş (+24:00) gün bitişinden (%1) önce değil")
                    .arg(traceMinutes(dayEnd));
            });
        }
        exit = c == 0 ? std::min(exit + 1440, dayEnd) : dayEnd;
        entry += 1440;
        return decide(true, [&] {
            return QStringLiteral("ertesi güne sayılan vardiya: giriş bu günde (+24:00), çıkış %1")
                .arg(c == 0 ? QStringLiteral("bu günde (+24:00), gün bitişiyle sınırlı")
                            : QStringLiteral("ertesi günde: gün bitişi alınır"));
        });
    }
    return decide(false, [g] {
        return g == 0 ? QStringLiteral("çıkış girişten önceki günde")
                      : QStringLiteral("ertesi güne sayılan vardiyada giriş sonraki günde");
    });
}

bool DayWork::acceptSinglePunch(int minute, const QDate &date) const
{
    const int m = date == m_in.date ? minute : minute + 1440;
    return shift().turnOver < m && m < shift().dayEnd;
}

std::optional<LeaveInterval> DayWork::mapLeave(const LeaveRecord &leave) const
{
    const Shift &s = shift();
    const int a = leave.start;
    const int b = leave.autoExit ? s.nominalExit : leave.end;
    const int when = relation(leave.date, m_in.date);
    if (!s.nextDay) {
        if (when < 0)
            return std::nullopt;
        if (when == 0) {
            if (a >= s.dayEnd || b <= s.turnOver)
                return std::nullopt;
            return LeaveInterval{std::max(a, s.turnOver), std::min(b, s.dayEnd)};
        }
        if (a + 1440 >= s.dayEnd)
            return std::nullopt;
        return LeaveInterval{std::max(a + 1440, s.turnOver), std::min(b + 1440, s.dayEnd)};
    }
    if (when < 0) {
        if (b <= s.turnOver)
            return std::nullopt;
        return LeaveInterval{std::max(a, s.turnOver), b};
    }
    if (when == 0) {
        if (a >= s.turnOver)
            return std::nullopt;
        return LeaveInterval{a + 1440, std::min(b + 1440, s.dayEnd)};
    }
    return std::nullopt;
}

int DayWork::breakDeduction(int from, int to) const
{
    int total = 0;
    for (const ShiftBreak &pause : shift().breaks) {
        if (pause.exists)
            total += overlap(from, to, pause.start, pause.end);
    }
    return total;
}

DayResult DayWork::run()
{
    note([&] {
        return QStringLiteral(
                   "Gün %1 %2, kart %3, grup %4, personelin bölümü %5. Saatler gün çerçevesindedir: "
                   "24:00 ve sonrası ertesi takvim gününün saatidir.")
            .arg(dayText(m_in.date),
                 QLocale(QLocale::Turkish, QLocale::Turkey).dayName(m_in.date.dayOfWeek()), m_person.card)
            .arg(m_person.group)
            .arg(m_person.department);
    });
    note([&] { return QStringLiteral("Toplanan giriş-çıkış kaydı: %1").arg(m_in.records.size()); });
    m_currentDepartment = m_in.records.isEmpty() ? 0 : m_in.records.first().department.value_or(0);
    note([&] { return QStringLiteral("Günün ilk bölümü (ilk kaydın bölümü): %1").arg(m_currentDepartment); });

    if (m_in.fullDayLeave) {
        const LeaveRecord &leave = *m_in.fullDayLeave;
        m_row.minutes[leave.field] = leave.fullDayMinutes;
        m_row.days[leave.field] = 1;
        m_row.status = leave.reason.left(30);
        m_row.department = m_person.department;
        note([&] {
            return QStringLiteral("Tam günlük izin \"%1\": %2 ve 1 gün %3 alanına; günü yalnız izin belirler "
                                  "(kayıtlar, tatil ve devamsızlığa bakılmaz)")
                .arg(leave.reason, traceMinutes(leave.fullDayMinutes), fieldText(leave.field));
        });
        mark(TraceSpan::Kind::FullDayLeave, 0, 1440, leave.field);
        writeRow();
        return m_result;
    }

    loadShift(1);
    for (int i = 0; i < m_in.records.size(); ++i)
        handleRecord(m_in.records.at(i), i + 1);
    closeDay();
    return m_result;
}

void DayWork::handleRecord(const PunchRecord &record, int index)
{
    note([&] {
        const QString entry = record.hasEntry
                                  ? dayText(record.entryDate) + QLatin1Char(' ') + record.entryText
                                  : QStringLiteral("yok");
        const QString exit = record.hasExit ? dayText(record.exitDate) + QLatin1Char(' ') + record.exitText
                                            : QStringLiteral("yok");
        const QString department =
            record.department ? QString::number(*record.department) : QStringLiteral("boş");
        return QStringLiteral("Kayıt %1: giriş %2, çıkış %3, bölüm %4")
            .arg(index)
            .arg(entry, exit, department);
    });
    if (record.department && *record.department != m_currentDepartment) {
        note([&] {
            return QStringLiteral(
                       "Bölüm değişti (%1 -> %2): o ana kadarki satır yazılır, toplamlar sıfırlanır")
                .arg(m_currentDepartment)
                .arg(*record.department);
        });
        writeRow();
        reset();
        m_currentDepartment = *record.department;
    }
    const int clockMinute = record.hasEntry ? record.entryMinute : record.exitMinute;
    const int subGroup = m_group.planSubGroup(clockMinute);
    note([&] {
        return QStringLiteral("Kaydın saati %1: alt grup %2").arg(traceMinutes(clockMinute)).arg(subGroup);
    });
    loadShift(subGroup);

    if (record.hasEntry && record.hasExit) {
        int entry = 0;
        int exit = 0;
        QString why;
        if (!acceptPair(record, entry, exit, m_trace ? &why : nullptr)) {
            m_currentDepartment = m_person.department;
            note([&] {
                return QStringLiteral("Çift bu güne ait değil: %1; geçerli bölüm personelin bölümü %2")
                    .arg(why)
                    .arg(m_person.department);
            });
            return;
        }
        note([&] {
            return QStringLiteral("Çift bu güne ait (%1): gün çerçevesinde giriş %2, çıkış %3")
                .arg(why, traceMinutes(entry), traceMinutes(exit));
        });
        if (m_firstPair)
            m_row.entryText = record.entryText.left(30);
        m_row.exitText = record.exitText.left(30);
        m_row.department = record.department.value_or(m_person.department);
        m_attended = true;
        if (!m_shift) {
            note([] { return QStringLiteral("Vardiya tanımı olmadığından süre hesaplanmaz"); });
            mark(TraceSpan::Kind::Punch, frameMinute(record.entryDate, record.entryMinute), entry);
            mark(TraceSpan::Kind::Punch, frameMinute(record.exitDate, record.exitMinute), exit);
            return;
        }
        pairStep(record, entry, exit);
        return;
    }
    const bool entryOnly = !record.hasExit;
    const int minute = entryOnly ? record.entryMinute : record.exitMinute;
    const QDate date = entryOnly ? record.entryDate : record.exitDate;
    if (!acceptSinglePunch(minute, date)) {
        note([&] {
            return QStringLiteral(
                       "Tek okutma bu güne ait değil: %1, gün dönümü %2 ile gün bitişi %3 arasında değil")
                .arg(traceMinutes(date == m_in.date ? minute : minute + 1440), traceMinutes(shift().turnOver),
                     traceMinutes(shift().dayEnd));
        });
        return;
    }
    const QString status = entryOnly ? QStringLiteral("Çıkış Eksik") : QStringLiteral("Giriş Eksik");
    m_result.log << QStringLiteral("%1 %2 %3").arg(m_person.card, dayText(date), status);
    if (entryOnly)
        m_row.entryText = record.entryText.left(30);
    else
        m_row.exitText = record.exitText.left(30);
    m_row.status = status;
    m_attended = true;
    note([&] { return QStringLiteral("Tek okutma bu güne ait: durum \"%1\", geldi sayılır").arg(status); });
    const int frame = date == m_in.date ? minute : minute + 1440;
    mark(TraceSpan::Kind::SinglePunch, frame, frame);
}

void DayWork::pairStep(const PunchRecord &record, int entry, int exit)
{
    const Shift &s = shift();
    const int acceptedStep = m_trace ? int(m_trace->steps.size()) - 1 : -1;
    int entryStep = acceptedStep;
    int exitStep = acceptedStep;
    if (s.earlyEntryTolerance <= entry && entry <= s.lateEntryTolerance) {
        note([&] {
            return QStringLiteral("Giriş toleransı %1-%2: giriş %3 -> %4")
                .arg(traceMinutes(s.earlyEntryTolerance), traceMinutes(s.lateEntryTolerance),
                     traceMinutes(entry), traceMinutes(s.nominalEntry));
        });
        entry = s.nominalEntry;
        entryStep = m_trace ? int(m_trace->steps.size()) - 1 : -1;
    }
    if (s.earlyExitTolerance <= exit && exit <= s.lateExitTolerance) {
        note([&] {
            return QStringLiteral("Çıkış toleransı %1-%2: çıkış %3 -> %4")
                .arg(traceMinutes(s.earlyExitTolerance), traceMinutes(s.lateExitTolerance),
                     traceMinutes(exit), traceMinutes(s.nominalExit));
        });
        exit = s.nominalExit;
        exitStep = m_trace ? int(m_trace->steps.size()) - 1 : -1;
    }
    if (m_trace) {
        m_trace->spans << TraceSpan{TraceSpan::Kind::Punch, frameMinute(record.entryDate, record.entryMinute),
                                    entry, 0, entryStep}
                       << TraceSpan{TraceSpan::Kind::Punch, frameMinute(record.exitDate, record.exitMinute),
                                    exit, 0, exitStep};
    }
    if (m_firstPair && m_normalBand) {
        m_row.lateness = entry - s.nominalEntry;
        note([&] {
            return QStringLiteral("Geç kalma (ilk çift): giriş %1 - içeri giriş %2 = %3")
                .arg(traceMinutes(entry), traceMinutes(s.nominalEntry), traceMinutes(m_row.lateness));
        });
        mark(TraceSpan::Kind::Lateness, s.nominalEntry, entry);
    }
    if (exit < s.nominalExit && m_normalBand) {
        m_row.earlyLeave = s.nominalExit - std::max(exit, s.nominalEntry);
        note([&] {
            return QStringLiteral("Erken çıkma: dışarı çıkış %1 - %2 = %3")
                .arg(traceMinutes(s.nominalExit), traceMinutes(std::max(exit, s.nominalEntry)),
                     traceMinutes(m_row.earlyLeave));
        });
        mark(TraceSpan::Kind::EarlyLeave, std::max(exit, s.nominalEntry), s.nominalExit);
    } else {
        m_row.earlyLeave = 0;
    }
    for (int band = 1; band <= 6; ++band) {
        if (s.bands[band - 1].used)
            bandStep(band, entry, exit);
    }
}

void DayWork::bandStep(int band, int entry, int exit)
{
    const Shift &s = shift();
    const ShiftBand &b = s.bands[band - 1];
    if (!(b.start < exit && b.end > entry)) {
        note([&] {
            return QStringLiteral("Bant %1 (%2-%3, %4): çift bu banda girmez")
                .arg(band)
                .arg(traceMinutes(b.start), traceMinutes(b.end), fieldText(b.payrollField));
        });
        m_firstPair = false;
        return;
    }
    const int from = std::max(b.start, entry);
    const int to = std::min(b.end, exit);
    int worked = to - from;
    note([&] {
        return QStringLiteral("Bant %1 (%2-%3, %4): çiftin payı %5-%6 = %7")
            .arg(band)
            .arg(traceMinutes(b.start), traceMinutes(b.end), fieldText(b.payrollField), traceMinutes(from),
                 traceMinutes(to), traceMinutes(worked));
    });
    mark(TraceSpan::Kind::Work, from, to, b.payrollField);
    for (const ShiftBreak &pause : s.breaks) {
        if (!pause.exists)
            continue;
        const int inBand = overlap(from, to, pause.start, pause.end);
        worked -= inBand;
        if (inBand > 0) {
            note([&] {
                return QStringLiteral("  Mola \"%1\" %2-%3 düşüldü: -%4")
                    .arg(pause.name, traceMinutes(pause.start), traceMinutes(pause.end),
                         traceMinutes(inBand));
            });
            mark(TraceSpan::Kind::Break, std::max(from, pause.start), std::min(to, pause.end));
        }
        if (m_firstPair && m_row.lateness > 0) {
            const int excused = overlap(s.nominalEntry, entry, pause.start, pause.end);
            m_row.lateness -= excused;
            if (excused > 0)
                note([&] {
                    return QStringLiteral("  Mola \"%1\" geç kalma aralığında: geç kalma -%2 = %3")
                        .arg(pause.name, traceMinutes(excused), traceMinutes(m_row.lateness));
                });
        }
        if (m_row.earlyLeave > 0) {
            const int excused = overlap(exit, s.nominalExit, pause.start, pause.end);
            m_row.earlyLeave -= excused;
            if (excused > 0)
                note([&] {
                    return QStringLiteral("  Mola \"%1\" erken çıkma aralığında: erken çıkma -%2 = %3")
                        .arg(pause.name, traceMinutes(excused), traceMinutes(m_row.earlyLeave));
                });
        }
    }
    for (const LeaveRecord &leave : m_in.hourlyLeaves) {
        const std::optional<LeaveInterval> interval = mapLeave(leave);
        if (!interval)
            continue;
        const int ls = interval->start;
        const int le = interval->end;
        if (le > from && ls < to) {
            const int coverFrom = std::max(ls, from);
            const int coverTo = std::min(le, to);
            const int covered = coverTo - coverFrom - breakDeduction(coverFrom, coverTo);
            worked -= covered;
            note([&] {
                return QStringLiteral("  Saatlik izin \"%1\" %2-%3 bant içinde, molalar dışında: -%4")
                    .arg(leave.reason, traceMinutes(ls), traceMinutes(le), traceMinutes(covered));
            });
        }
        if (m_row.lateness > 0 && m_firstPair && s.nominalEntry < le && ls < from) {
            const int coverFrom = std::max(s.nominalEntry, ls);
            const int coverTo = std::min(le, from);
            const int excused = coverTo - coverFrom - breakDeduction(coverFrom, coverTo);
            m_row.lateness -= excused;
            note([&] {
                return QStringLiteral("  Saatlik izin \"%1\" geç kalmayı karşılar: -%2 = %3")
                    .arg(leave.reason, traceMinutes(excused), traceMinutes(m_row.lateness));
            });
        }
        if (m_row.earlyLeave > 0 && le > to && ls < s.nominalExit) {
            const int coverFrom = std::max(ls, to);
            const int coverTo = std::min(le, s.nominalExit);
            const int excused = coverTo - coverFrom - breakDeduction(coverFrom, coverTo);
            m_row.earlyLeave -= excused;
            note([&] {
                return QStringLiteral("  Saatlik izin \"%1\" erken çıkmayı karşılar: -%2 = %3")
                    .arg(leave.reason, traceMinutes(excused), traceMinutes(m_row.earlyLeave));
            });
        }
    }
    if (worked < b.minimum) {
        note([&] {
            return QStringLiteral("  %1, en az süre (%2) altında: 0")
                .arg(traceMinutes(worked), traceMinutes(b.minimum));
        });
        worked = 0;
    } else if (worked > b.maximum) {
        note([&] {
            return QStringLiteral("  %1, en çok süre (%2) ile sınırlandı")
                .arg(traceMinutes(worked), traceMinutes(b.maximum));
        });
        worked = b.maximum;
    }
    int &total = m_row.minutes[b.payrollField];
    total += worked;
    note([&] {
        return QStringLiteral("  %1 eklendi: +%2 (toplam %3)")
            .arg(fieldText(b.payrollField), traceMinutes(worked), traceMinutes(total));
    });
    m_firstPair = false;
}

void DayWork::creditHourlyLeave()
{
    for (const LeaveRecord &leave : m_in.hourlyLeaves) {
        const std::optional<LeaveInterval> interval = mapLeave(leave);
        if (!interval) {
            note([&] {
                return QStringLiteral("Saatlik izin \"%1\" (%2 %3-%4) bu güne düşmez")
                    .arg(leave.reason, dayText(leave.date), traceMinutes(leave.start),
                         leave.autoExit ? QStringLiteral("vardiya çıkışı") : traceMinutes(leave.end));
            });
            continue;
        }
        // An inverted interval (end before start) is no time off; it must not take time away.
        const int credit =
            std::max(0, interval->end - interval->start - breakDeduction(interval->start, interval->end));
        m_row.status = leave.reason.left(30);
        int &total = m_row.minutes[leave.field];
        total += credit;
        note([&] {
            return QStringLiteral("Saatlik izin \"%1\" %2-%3, molalar düşülerek %4 %5 alanına (toplam %6)")
                .arg(leave.reason, traceMinutes(interval->start), traceMinutes(interval->end),
                     traceMinutes(credit), fieldText(leave.field), traceMinutes(total));
        });
        mark(TraceSpan::Kind::Leave, interval->start, interval->end, leave.field);
    }
}

void DayWork::applyHoliday()
{
    int code = 0;
    QString source;
    if (m_in.holidayOverride) {
        code = *m_in.holidayOverride;
        source = QStringLiteral("kişisel plan");
    } else {
        code = m_in.planHoliday.value_or(0);
        source = m_in.planHoliday ? QStringLiteral("grup planı") : QStringLiteral("planda satır yok");
    }
    const auto found = m_tables.holidays.constFind(code);
    const Shift &s = shift();
    const auto setAbsence = [&](int absence) {
        // No absence, no penalty: a day whose credit covers the required time is not punished.
        m_row.absence = absence;
        m_row.absencePenalty = absence >= 1 ? s.absencePenalty + absence : 0;
        note([&] {
            return QStringLiteral("Gelmedi: devamsızlık %1, devamsızlık cezası %2")
                .arg(traceMinutes(m_row.absence), traceMinutes(m_row.absencePenalty));
        });
    };
    if (found == m_tables.holidays.cend()) {
        note([&] { return QStringLiteral("Tatil tanımı yok (kod %1, %2)").arg(code).arg(source); });
        if (!m_attended)
            setAbsence(s.requiredMinutes);
        return;
    }
    const HolidayDefinition &holiday = *found;
    note([&] {
        return QStringLiteral("Tatil \"%1\" (kod %2, %3), tür \"%4\", %5 %6 alanına")
            .arg(holiday.name)
            .arg(code)
            .arg(source, holiday.kind, traceMinutes(holiday.minutes), fieldText(holiday.field));
    });
    const auto credit = [&](bool add) {
        int &minutes = m_row.minutes[holiday.field];
        minutes = add ? minutes + holiday.minutes : holiday.minutes;
        m_row.days[holiday.field] = 1;
    };
    if (holiday.kind == QLatin1String("1")) {
        reset();
        credit(false);
        m_row.department = m_person.department;
        note([] { return QStringLiteral("Tür 1: günün çalışması bırakılır, yalnız tatil hakkı verilir"); });
        if (m_trace) {
            m_trace->spans.removeIf([](const TraceSpan &span) {
                return span.kind != TraceSpan::Kind::Punch && span.kind != TraceSpan::Kind::SinglePunch;
            });
        }
    } else if (holiday.kind == QLatin1String("2")) {
        credit(true);
        note([] { return QStringLiteral("Tür 2: tatil hakkı verilir"); });
        if (!m_attended)
            setAbsence(s.requiredMinutes - holiday.minutes);
    } else if (holiday.kind == QLatin1String("3")) {
        if (!m_attended)
            credit(true);
        note([&] {
            return m_attended ? QStringLiteral("Tür 3: çalıştığı için tatil hakkı verilmez")
                              : QStringLiteral("Tür 3: çalışmadığı için tatil hakkı verilir");
        });
    } else if (m_attended) {
        credit(true);
        note([] { return QStringLiteral("Çalıştığı için tatil hakkı da verilir"); });
    } else {
        note([] { return QStringLiteral("Çalışmadığı için tatil hakkı verilmez"); });
        setAbsence(s.requiredMinutes);
    }
    m_row.status = holiday.name.left(30);
}

void DayWork::applyPenalties()
{
    const Shift &s = shift();
    if (m_row.lateness < 1) {
        m_row.lateness = 0;
        note([] { return QStringLiteral("Geç kalma yok, ceza yok"); });
    } else {
        m_row.latenessPenalty = penaltyMinutes(m_row.lateness, s.latePercent);
        note([&] {
            return QStringLiteral("Geç kalma %1, %%2 ceza ile ceza %3")
                .arg(traceMinutes(m_row.lateness), QString::number(s.latePercent),
                     traceMinutes(m_row.latenessPenalty));
        });
    }
    if (m_row.earlyLeave < 1) {
        m_row.earlyLeave = 0;
        note([] { return QStringLiteral("Erken çıkma yok, ceza yok"); });
    } else {
        m_row.earlyLeavePenalty = penaltyMinutes(m_row.earlyLeave, s.earlyPercent);
        note([&] {
            return QStringLiteral("Erken çıkma %1, %%2 ceza ile ceza %3")
                .arg(traceMinutes(m_row.earlyLeave), QString::number(s.earlyPercent),
                     traceMinutes(m_row.earlyLeavePenalty));
        });
    }
}

void DayWork::normalFirst()
{
    const Shift &s = shift();
    int pool = 0;
    for (const ShiftBand &band : s.bands) {
        if (band.used) {
            pool += m_row.minutes.value(band.payrollField);
            m_row.minutes[band.payrollField] = 0;
        }
    }
    note([&] {
        return QStringLiteral("Önce normal çalışma: bantların toplamı %1 yeniden dağıtılır")
            .arg(traceMinutes(pool));
    });
    for (int n = 1; n <= 6 && pool > 0; ++n) {
        const ShiftBand &band = s.bands[n - 1];
        if (!band.used)
            continue;
        if (band.maximum < pool) {
            m_row.minutes[band.payrollField] = band.maximum;
            pool -= band.maximum;
        } else {
            if (pool >= band.minimum)
                m_row.minutes[band.payrollField] = pool;
            pool = 0;
        }
        note([&] {
            return QStringLiteral("  Bant %1: %2 = %3")
                .arg(n)
                .arg(fieldText(band.payrollField), traceMinutes(m_row.minutes.value(band.payrollField)));
        });
    }
    m_row.lateness = 0;
    m_row.latenessPenalty = 0;
    m_row.earlyLeave = 0;
    m_row.earlyLeavePenalty = 0;
    note([] { return QStringLiteral("  Geç kalma ve erken çıkma ile cezaları sıfırlanır"); });
}

void DayWork::missingTime()
{
    if (m_row.absence >= 1 || !m_normalBand) {
        note([&] {
            return m_row.absence >= 1
                       ? QStringLiteral("Eksik süre: devamsız günde hesaplanmaz")
                       : QStringLiteral("Eksik süre: vardiyada normal çalışma bandı yok, hesaplanmaz");
        });
        return;
    }
    const Shift &s = shift();
    int present = 0;
    for (const int code : m_tables.fieldCodes) {
        if (m_tables.fieldKinds.value(code) != QLatin1String("M"))
            present += m_row.minutes.value(code);
    }
    m_row.missing = std::max(0, s.requiredMinutes - present - m_row.earlyLeave - m_row.lateness);
    m_row.missingPenalty = penaltyMinutes(m_row.missing, s.missingPercent);
    note([&] {
        return QStringLiteral(
                   "Eksik süre: gereken %1 - fazla mesai dışı alanlar %2 - erken çıkma %3 - geç kalma %4 "
                   "= %5, ceza %6")
            .arg(traceMinutes(s.requiredMinutes), traceMinutes(present), traceMinutes(m_row.earlyLeave),
                 traceMinutes(m_row.lateness), traceMinutes(m_row.missing),
                 traceMinutes(m_row.missingPenalty));
    });
    if (m_row.missing > 0)
        mark(TraceSpan::Kind::Missing, s.nominalEntry, s.nominalExit);
}

void DayWork::fullDayRule()
{
    const Shift &s = shift();
    const int minutes = m_row.minutes.value(s.fullDayField);
    const bool fullDay = minutes > s.fullDayThreshold;
    if (fullDay)
        m_row.days[s.fullDayField] = 1;
    note([&] {
        return QStringLiteral("Tam gün kuralı: %1 = %2, sınır %3: %4")
            .arg(fieldText(s.fullDayField), traceMinutes(minutes), traceMinutes(s.fullDayThreshold),
                 fullDay ? QStringLiteral("sınırdan büyük, 1 gün")
                         : QStringLiteral("sınırdan büyük değil, gün yok"));
    });
}

void DayWork::closeDay()
{
    note([&] { return QStringLiteral("Gün kapanışı, son yüklenen vardiya: ") + shiftText(); });
    if (m_trace && m_shift) {
        m_trace->shift = *m_shift;
        m_trace->shiftStep = int(m_trace->steps.size()) - 1;
    }
    creditHourlyLeave();
    applyHoliday();
    applyPenalties();
    if (shift().normalFirst)
        normalFirst();
    missingTime();
    fullDayRule();
    writeRow();
}

QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

void appendMinutes(QVariantList &values, int minutes)
{
    if (minutes < 1) {
        values << nullText() << 0;
    } else {
        values << MinutesToHours(minutes) << minutes;
    }
}

} // namespace

QString traceMinutes(int minutes)
{
    return MinutesToHours(minutes);
}

DayCalculator::DayCalculator(const RunTables &tables, const PersonInfo &person, const WorkGroup &group)
    : m_tables(tables)
    , m_person(person)
    , m_group(group)
{}

DayResult DayCalculator::compute(const DayInputs &inputs, DailyTrace *trace) const
{
    return DayWork(m_tables, m_person, m_group, inputs, trace).run();
}

QString puantajInsertStatement(const QList<int> &fieldCodes)
{
    QString columns = QStringLiteral("PKNO,TARIH,GIRIS,CIKIS,STATUS,SSKD,BOLUM,DEVAMSIZLIKS,DEVAMSIZLIKD,"
                                     "DEVAMSIZLIKG,GECS,GECD,GECG,EKSIKS,"
                                     "EKSIKD,EKSIKG,ERKENS,ERKEND,ERKENG,DEVCEZAS,DEVCEZAD,GECCEZAS,GECCEZAD,"
                                     "EKCEZAS,EKCEZAD,ERCEZAS,ERCEZAD,GIRCIK");
    int count = 28;
    for (const int code : fieldCodes) {
        columns += QStringLiteral(",SAAT%1,DAKIKA%1,GUN%1").arg(code);
        count += 3;
    }
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return QStringLiteral("INSERT INTO PUANTAJ (%1) VALUES (%2)").arg(columns, marks.join(QLatin1Char(',')));
}

// Texts are written as empty strings, never as nulls, so readers see "" for a blank entry or status.
static QString storedText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QVariantList puantajRowValues(const DayRow &row, const RunTables &tables)
{
    QVariantList values;
    values.reserve(28 + 3 * tables.fieldCodes.size());
    values << row.card << row.date << storedText(row.entryText) << storedText(row.exitText)
           << (row.absence >= 1 ? QStringLiteral("Devamsız") : storedText(row.status)) << 0 << row.department;
    appendMinutes(values, row.absence);
    values << (row.absence >= 1 ? 1 : 0);
    appendMinutes(values, row.lateness);
    values << (row.lateness >= 1 ? 1 : 0);
    appendMinutes(values, row.missing);
    values << (row.missing >= 1 ? 1 : 0);
    appendMinutes(values, row.earlyLeave);
    values << (row.earlyLeave >= 1 ? 1 : 0);
    appendMinutes(values, row.absencePenalty);
    appendMinutes(values, row.latenessPenalty);
    appendMinutes(values, row.missingPenalty);
    appendMinutes(values, row.earlyLeavePenalty);
    values << ((!row.entryText.isEmpty() || !row.exitText.isEmpty()) ? QVariant(1)
                                                                     : QVariant(QMetaType::fromType<int>()));
    for (const int code : tables.fieldCodes) {
        if (tables.fieldKinds.value(code) == QLatin1String("M")) {
            appendMinutes(values, int(RoundMinutes(tables.overtimeDirection, row.minutes.value(code),
                                                   tables.overtimeStep)));
            values << QVariant(QMetaType::fromType<int>());
        } else {
            appendMinutes(values, row.minutes.value(code));
            values << row.days.value(code);
        }
    }
    return values;
}
