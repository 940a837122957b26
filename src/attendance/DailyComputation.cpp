#include "DailyComputation.h"

#include "attendance/RunGuard.h"

#include "convert/Conversions.h"
#include "personnel/OrgLists.h"
#include "personnel/PersonnelFilter.h"
#include "storage/DirectConnection.h"
#include "storage/TDmod.h"

#include <QDateTime>

namespace {

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString timeText()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

DailyRunResult refused(const QString &title, const QString &text)
{
    DailyRunResult result;
    result.outcome = DailyRunResult::Outcome::Refused;
    result.errorTitle = title;
    result.errorText = text;
    return result;
}

} // namespace

std::optional<RunRangeRefusal> checkRunRange(const QDate &first, const QDate &last, const QString &cardFrom,
                                             const QString &cardTo)
{
    const QString dateTitle = QStringLiteral("Tarih Hatası");
    if (first > last) {
        return RunRangeRefusal{dateTitle,
                               QStringLiteral("Bitiş tarihi başlangıç tarihinden büyük olamaz. Lütfen "
                                              "tarih bilgilerini düzeltiniz..!")};
    }
    // Every day of a run is a row per person: a mistyped year must not fill the database.
    if (last > QDate(2100, 12, 31)) {
        return RunRangeRefusal{dateTitle, QStringLiteral("Bitiş tarihi 31.12.2100 tarihinden büyük olamaz. "
                                                         "Lütfen tarih bilgilerini düzeltiniz..!")};
    }
    if (first.daysTo(last) >= 366) {
        return RunRangeRefusal{dateTitle, QStringLiteral("Hesaplama en fazla bir yıllık (366 gün) bir tarih "
                                                         "aralığı için yapılabilir. Lütfen tarih bilgilerini "
                                                         "düzeltiniz..!")};
    }
    const QString from = cardFrom.trimmed();
    const QString to = cardTo.trimmed();
    if (!from.isEmpty() && to.isEmpty()) {
        return RunRangeRefusal{
            QStringLiteral("Kart No Hatası"),
            QStringLiteral("Kart no başlangıcı verildiğinde Kart no bitişi de verilmelidir. "
                           "Lütfen Kart no bilgilerini düzeltiniz..!")};
    }
    if (from > to) {
        return RunRangeRefusal{dateTitle,
                               QStringLiteral("Kart no başlangıç Kart no bitişten büyük olamaz. Lütfen "
                                              "Kart no bilgilerini düzeltiniz..!")};
    }
    return std::nullopt;
}

std::optional<PersonnelFilter> filterOfNames(const TDmod &dmod, const DailyFilterNames &names, QString *error)
{
    PersonnelFilter filter;
    const struct
    {
        OrgList list;
        const QString &name;
        int &code;
        const char *label;
    } choices[] = {
        {OrgList::Group, names.group, filter.group, "Grup"},
        {OrgList::Department, names.department, filter.department, "Bölüm"},
        {OrgList::Status, names.status, filter.status, "Durum"},
        {OrgList::Service, names.service, filter.service, "Servis"},
        {OrgList::Job, names.job, filter.job, "Görev"},
        {OrgList::Company, names.company, filter.company, "Firma"},
    };
    for (const auto &choice : choices) {
        if (choice.name.trimmed().isEmpty())
            continue;
        choice.code = OrgLists::codeOf(dmod, choice.list, choice.name);
        if (choice.code == 0) {
            *error =
                QStringLiteral("\"%1\" listesinde \"%2\" adlı bir kayıt yok. Lütfen seçiminizi düzeltiniz..!")
                    .arg(QString::fromUtf8(choice.label), choice.name);
            return std::nullopt;
        }
    }
    return filter;
}

std::optional<SqlCondition> runPersonCondition(const TDmod &dmod, const QString &cardFrom,
                                               const QString &cardTo, const DailyFilterNames &names,
                                               QString *error)
{
    SqlCondition condition;
    const QString from = cardFrom.trimmed();
    const QString to = cardTo.trimmed();
    if (!from.isEmpty() && !to.isEmpty())
        condition.add(QStringLiteral("PKNO >= ? AND PKNO <= ?"), {from, to});
    else if (!to.isEmpty())
        condition.add(QStringLiteral("PKNO <= ?"), {to});
    const std::optional<PersonnelFilter> filter = filterOfNames(dmod, names, error);
    if (!filter)
        return std::nullopt;
    condition.add(filter->condition());
    return condition;
}

DailyComputation::DailyComputation(const TDmod &dmod)
    : m_dmod(dmod)
{}

QString DailyComputation::activityText(const DailyRunInputs &inputs)
{
    return QStringLiteral("Günlük Puantaj. ") + dateText(inputs.first) + QStringLiteral(" ile ") +
           dateText(inputs.last) + QStringLiteral(" tarihleri arası.");
}

void DailyComputation::log(DailyRunResult &result, const QString &line) const
{
    result.log << line;
    if (m_logLine)
        m_logLine(line);
}

DailyRunResult DailyComputation::run(const DailyRunInputs &inputs)
{
    m_stop = false;
    if (const auto refusal = checkRunRange(inputs.first, inputs.last, inputs.cardFrom, inputs.cardTo))
        return refused(refusal->title, refusal->text);

    DailyRunResult result;
    try {
        QString filterError;
        const std::optional<SqlCondition> condition =
            runPersonCondition(m_dmod, inputs.cardFrom, inputs.cardTo, inputs.filter, &filterError);
        if (!condition)
            return refused(QStringLiteral("Filtre Hatası"), filterError);
        // Claimed before the write transaction starts and released after it ended.
        const RunGuard guard(m_dmod, RunKind::Daily);
        if (!guard.acquired())
            return refused(RunGuard::busyTitle(), guard.busyText());

        BulkTransaction transaction(m_dmod);
        const RunTables tables = RunTables::load(m_dmod);
        const QHash<int, WorkGroup> groups = loadWorkGroups(m_dmod);
        DailyProgress progress;
        progress.dayCount = DayCount(inputs.first, inputs.last);
        progress.personCount =
            m_dmod
                .scalar(QStringLiteral("SELECT COUNT(PKNO) FROM KIMLIK") + condition->where(),
                        condition->values)
                .toInt();
        result.personCount = progress.personCount;

        log(result, QStringLiteral("*** Hesaplama İşlemi Başladı ***"));
        log(result, QStringLiteral("İşlem Tarihi : ") + dateText(QDate::currentDate()));
        log(result,
            QStringLiteral("İşlem Yapılan Personel Sayısı = ") + QString::number(progress.personCount));
        log(result, QStringLiteral("Hesaplama Başlangıcı : ") + timeText());

        PuantajWriter writer(m_dmod, tables);
        PersonRangeReader reader(m_dmod, inputs.first, inputs.last);
        // The person list is read as a stream: memory does not grow with the company.
        QSqlQuery persons =
            m_dmod.exec(QStringLiteral("SELECT PKNO, IGTARIH, ICTARIH, GRUP, BOLUM FROM KIMLIK") +
                            condition->where() + QStringLiteral(" ORDER BY GRUP, PKNO, PS"),
                        condition->values);
        while (persons.next()) {
            PersonInfo person{persons.value(0).toString(), persons.value(1).toDate(),
                              persons.value(2).toDate(), persons.value(3).toInt(), persons.value(4).toInt()};
            const QDate first =
                person.hired.isValid() && person.hired > inputs.first ? person.hired : inputs.first;
            const QDate last = person.left.isValid() && person.left < inputs.last ? person.left : inputs.last;
            // Rows before hiring and after leaving go, as do the range's own.
            writer.beginPerson(person.card, first, last, person.hired, person.left);
            progress.daysDone = 0;
            if (m_progress)
                m_progress(progress);

            if (person.group < 1) {
                log(result, person.card + QStringLiteral(" Grubu Bulunamadı..."));
            } else if (first <= inputs.last && last >= inputs.first) {
                WorkGroup group = groups.value(person.group);
                group.code = person.group;
                reader.load(person, first, last);
                const DayCalculator calculator(tables, person, group);
                for (QDate day = first; day <= last; day = day.addDays(1)) {
                    const DayResult computed = calculator.compute(reader.day(day));
                    for (const QString &line : computed.log)
                        log(result, line);
                    for (const DayRow &row : computed.rows) {
                        writer.write(row);
                        ++result.rowsWritten;
                    }
                    ++progress.daysDone;
                    if (m_progress)
                        m_progress(progress);
                }
            }
            writer.endPerson();
            // Days outside the person's employment are done as well: the day bar ends full for everyone.
            progress.daysDone = progress.dayCount;
            ++progress.personsDone;
            result.personsDone = progress.personsDone;
            if (m_progress)
                m_progress(progress);
            if (m_stop) {
                log(result, QStringLiteral("*** Hesaplama İşlemi İptal Edildi ***"));
                log(result, QStringLiteral("Hesaplama Bitişi : ") + timeText());
                result.outcome = DailyRunResult::Outcome::Stopped;
                return result; // the transaction rolls back: the old rows stay as they were
            }
        }
        persons.finish();
        transaction.commit();
        log(result, QStringLiteral("*** Hesaplama İşlemi Tamamlandı ***"));
        log(result, QStringLiteral("Hesaplama Bitişi : ") + timeText());
        result.outcome = DailyRunResult::Outcome::Completed;
    } catch (const DbError &failure) {
        log(result, failure.message());
        log(result, QStringLiteral("*** Hesaplama İşlemi Hata Nedeniyle Geri Alındı ***"));
        log(result, QStringLiteral("Hesaplama Bitişi : ") + timeText());
        result.outcome = DailyRunResult::Outcome::Failed;
        result.errorTitle = QStringLiteral("Veri Tabanı Hatası");
        result.errorText = failure.message();
        result.rowsWritten = 0;
    }
    return result;
}

DayExplanation explainDay(const TDmod &dmod, const QString &card, const QDate &date)
{
    DayExplanation explanation;
    const std::optional<PersonInfo> person = readPerson(dmod, card);
    if (!person) {
        explanation.problem = QStringLiteral("%1 kart numaralı personel bulunamadı.").arg(card);
        return explanation;
    }
    if (person->group < 1) {
        explanation.problem = person->card + QStringLiteral(" Grubu Bulunamadı...");
        return explanation;
    }
    if (person->hired.isValid() && date < person->hired) {
        explanation.problem = QStringLiteral("%1 işe giriş tarihinden (%2) önce: bu gün için satır yazılmaz.")
                                  .arg(dateText(date), dateText(person->hired));
        return explanation;
    }
    if (person->left.isValid() && date > person->left) {
        explanation.problem =
            QStringLiteral("%1 işten çıkış tarihinden (%2) sonra: bu gün için satır yazılmaz.")
                .arg(dateText(date), dateText(person->left));
        return explanation;
    }
    const RunTables tables = RunTables::load(dmod);
    const QHash<int, WorkGroup> groups = loadWorkGroups(dmod);
    WorkGroup group = groups.value(person->group);
    group.code = person->group;
    DailyTrace trace;
    const DayResult result =
        DayCalculator(tables, *person, group).compute(readDayInputs(dmod, *person, date), &trace);
    explanation.trace = trace;
    explanation.steps = traceTexts(trace);
    explanation.log = result.log;
    explanation.rows = result.rows;
    explanation.timeline = buildDayTimeline(trace, result.rows);
    return explanation;
}
