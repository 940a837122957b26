/*
 * Adds the carry-over and raise commands to the command line. Each handler checks its own options
 * before logging in. It then works through the Payments or SalaryRaise functions inside a try
 * block that turns a DbError into a failure result, and its progress callbacks only call
 * CliStop::throwIfRequested. The two CliRegistration objects at the end tie each command name to
 * its usage line, handler, options and help text.
 */
#include "attendance/FilterCli.h"
#include "payroll/Payments.h"
#include "payroll/SalaryRaise.h"
#include "shell/Cli.h"

#include <QLocale>

namespace {

QString money(double amount)
{
    // Turkish grouping and decimal marks with two decimals, so 1250.5 prints as 1.250,50.
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(amount, 'f', 2);
}

// A period from --NAME-period, or from --NAME-from and --NAME-to; fallback when none is given. False after
// printing what is wrong.
bool periodOption(CliContext &context, const TDmod &dmod, const QString &prefix,
                  const Payments::Period &fallback, Payments::Period *period)
{
    // prefix is the whole option stem; for example "--source" gives --source-period, --source-from
    // and --source-to.
    const QString name = context.option(prefix + QStringLiteral("-period")).trimmed();
    const QDate from = context.dateOption(prefix + QStringLiteral("-from"));
    const QDate to = context.dateOption(prefix + QStringLiteral("-to"));
    // A period name takes precedence and from and to are then ignored; giving only one of from and
    // to is a usage error; giving neither uses the fallback.
    if (!name.isEmpty()) {
        CliPeriod named;
        named.name = name;
        if (!context.findPeriod(dmod, &named))
            return false;
        *period = Payments::Period{named.start, named.end};
    } else if (from.isValid() != to.isValid()) {
        context.usageError(QStringLiteral("%1-from ve %1-to birlikte verilmeli.").arg(prefix));
        return false;
    } else {
        *period = from.isValid() ? Payments::Period{from, to} : fallback;
    }
    // This also catches a fallback with invalid dates, such as the empty Period used when no DONEM
    // row holds the day, and a range whose start lies after its end.
    if (!period->start.isValid() || period->start > period->end) {
        context.fail(QStringLiteral("Tarih Hatası: %1 dönemi belirlenemedi; %1-period ya da %1-from ve %1-to "
                                    "veriniz.")
                         .arg(prefix));
        return false;
    }
    return true;
}

// The carry-over window: the source period holds the day 30 days back, the target is this month, and the
// overtime remainder is carried unless another is chosen.
int runCarryOver(CliContext &context)
{
    const QMap<QString, Payments::Carried> amounts = {
        {QStringLiteral("normal"), Payments::Carried::NormalRemaining},
        {QStringLiteral("overtime"), Payments::Carried::OvertimeRemaining},
        {QStringLiteral("total"), Payments::Carried::TotalRemaining}};
    // The amount is checked before login, so a wrong value fails without opening a session.
    const QString amountName = context.option(QStringLiteral("--amount"), QStringLiteral("overtime"));
    if (!amounts.contains(amountName))
        return context.usageError(
            QStringLiteral("--amount normal, overtime ya da total olabilir: \"%1\".").arg(amountName));

    CliSession cli(context);
    if (!cli.login())
        return 1;
    const TDmod &dmod = cli.dmod();
    try {
        const QDate today = QDate::currentDate();
        Payments::Period source;
        Payments::Period target;
        // The source fallback is looked up before periodOption runs, and the short-circuit reads
        // the target only once the source is valid.
        if (!periodOption(context, dmod, QStringLiteral("--source"),
                          Payments::periodContaining(dmod, today.addDays(-30)).value_or(Payments::Period{}),
                          &source) ||
            !periodOption(context, dmod, QStringLiteral("--target"), Payments::monthOf(today), &target))
            return 1;
        const QList<Payments::SourceRow> rows = Payments::sourceRows(dmod, source);
        const int changed = Payments::carryOver(dmod, rows, target, amounts.value(amountName),
                                                [](int) { CliStop::throwIfRequested(); });
        // The two counts can differ: rows.size() counts source wage rows and changed counts target
        // wage rows written, so people without a target row make up the gap.
        const QString range = QStringLiteral("%1 - %2");
        context.out << "Kaynak dönem: "
                    << range.arg(source.start.toString(QStringLiteral("dd.MM.yyyy")),
                                 source.end.toString(QStringLiteral("dd.MM.yyyy")))
                    << " (" << rows.size() << " ücret satırı)\n"
                    << "Devredilen dönem: "
                    << range.arg(target.start.toString(QStringLiteral("dd.MM.yyyy")),
                                 target.end.toString(QStringLiteral("dd.MM.yyyy")))
                    << " (" << changed << " ücret satırına devir yazıldı)\n"
                    << "Dönem devir işlemi başarıyla tamamlandı...\n";
    } catch (const DbError &failure) {
        // A DbError from any step, including a period lookup, ends the command through
        // context.fail with the error's message.
        return context.fail(failure.message());
    }
    return 0;
}

// The raise window's person selection and rate; without --yes only the preview's lines are printed.
int runRaise(CliContext &context)
{
    const std::optional<int> rate = SalaryRaise::parseRate(context.option(QStringLiteral("--rate")));
    // The empty test refuses a missing --rate, whatever parseRate makes of empty text.
    if (context.option(QStringLiteral("--rate")).isEmpty() || !rate)
        return context.usageError(QStringLiteral("--rate ile 0 ile 999 arasında bir zam oranı verilmeli."));

    CliSession cli(context);
    if (!cli.login())
        return 1;
    const TDmod &dmod = cli.dmod();
    try {
        PersonnelFilter known;
        // When cliPersonnelFilter returns false, the command ends with 1 before any selection is
        // built.
        if (!cliPersonnelFilter(context, dmod, &known))
            return 1;
        SalaryRaise::Selection selection;
        assignFilterNames(cliFilterNames(context), &selection);
        cliCardNumbers(context, &selection);
        // Only a valid --hired-by date narrows the selection; an absent one leaves
        // selection.hiredBy as it was.
        if (const QDate hired = context.dateOption(QStringLiteral("--hired-by")); hired.isValid())
            selection.hiredBy = hired;

        // Without --yes nothing is written: the preview lists each selected person with old,
        // raised and difference amounts, then returns 0.
        if (!context.hasFlag(QStringLiteral("--yes"))) {
            const QList<SalaryRaise::Person> people = SalaryRaise::select(dmod, selection, true);
            // leftJustified and rightJustified pad without truncating, so a name longer than 32
            // characters pushes the later columns to the right.
            const auto line = [&](const QString &card, const QString &name, const QString &hired,
                                  const QString &old, const QString &raised, const QString &difference) {
                context.out << card.leftJustified(8) << name.leftJustified(32) << hired.leftJustified(12)
                            << old.rightJustified(14) << raised.rightJustified(14)
                            << difference.rightJustified(14) << "\n";
            };
            context.out << "Zam Oranı : % " << *rate << " (önizleme; zam yapmak için --yes)\n";
            line(QStringLiteral("Kart No"), QStringLiteral("Adı Soyadı"), QStringLiteral("İşe Giriş"),
                 QStringLiteral("Eski Maaşı"), QStringLiteral("Yeni Maaşı"), QStringLiteral("Fark"));
            // Running totals of old salary, raised salary and difference, in that order, for the
            // closing Toplam line.
            double totals[3] = {0, 0, 0};
            for (const SalaryRaise::Person &person : people) {
                const double raised = SalaryRaise::raised(person.salary, *rate);
                totals[0] += person.salary;
                totals[1] += raised;
                totals[2] += raised - person.salary;
                line(person.card, person.firstName + QLatin1Char(' ') + person.surname,
                     person.hired.toString(QStringLiteral("dd.MM.yyyy")), money(person.salary), money(raised),
                     money(raised - person.salary));
            }
            line(QStringLiteral("Toplam"), QString(), QString(), money(totals[0]), money(totals[1]),
                 money(totals[2]));
            context.out << "Listelenen Personel Sayısı : " << people.size() << "\n";
            return 0;
        }
        // With --yes the same selection and rate go to apply; its progress callback receives two
        // counts that are not used here.
        const int updated =
            SalaryRaise::apply(dmod, selection, *rate, [](int, int) { CliStop::throwIfRequested(); });
        context.out << "Güncellenen personel: " << updated << "\n"
                    << "Personel maaş zamları başarıyla tamamlandı..!\n";
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    return 0;
}

// The usage line documents both ways of naming each period, and the help text states the defaults
// runCarryOver applies when they are omitted.
const CliRegistration carryOverCommand(
    QStringLiteral("carry-over"),
    {QStringLiteral("carry-over [--source-period AD | --source-from T --source-to T] [--target-period AD | "
                    "--target-from T --target-to T] [--amount normal|overtime|total]   dönem devir işlemi"),
     runCarryOver,
     QList<QCommandLineOption>{
         cliText(QStringLiteral("source-period"), QStringLiteral("AD"),
                 QStringLiteral("devri alınacak dönem")),
         cliDate(QStringLiteral("source-from"), QStringLiteral("devri alınacak dönemin ilk günü")),
         cliDate(QStringLiteral("source-to"), QStringLiteral("devri alınacak dönemin son günü")),
         cliText(QStringLiteral("target-period"), QStringLiteral("AD"), QStringLiteral("devredilecek dönem")),
         cliDate(QStringLiteral("target-from"), QStringLiteral("devredilecek dönemin ilk günü")),
         cliDate(QStringLiteral("target-to"), QStringLiteral("devredilecek dönemin son günü")),
         cliText(QStringLiteral("amount"), QStringLiteral("ALAN"),
                 QStringLiteral("normal: Normal Çalışma Kalan, overtime: Fazla Mesai Kalan (varsayılan), "
                                "total: Toplam Kalan"))},
     QStringLiteral(
         "Kaynak dönemin kalan tutarlarını devredilecek dönemin ücret satırlarına geçen dönemden "
         "devir olarak yazar. Verilmezse kaynak, 30 gün önceki günü içeren dönem; devredilecek "
         "dönem bu ayın ilk ve son günüdür. Devredilecek dönem hesaplandıktan sonra çalıştırılır.")});

// The raise options are joined with cliFilterOptions() by operator+, so the filter options are
// accepted alongside --rate, --card-from, --card-to, --hired-by and --yes.
const CliRegistration raiseCommand(
    QStringLiteral("raise"),
    {QStringLiteral("raise --rate N [--group AD ...] [--card-from N] [--card-to N] [--hired-by T] [--yes]   "
                    "personel maaş zammı"),
     runRaise,
     QList<QCommandLineOption>{
         cliNumber(QStringLiteral("rate"),
                   QStringLiteral("zam oranı % (0: yalnız saat ücretleri yeniden hesaplanır)")),
         cliCard(QStringLiteral("card-from"), QStringLiteral("ilk personel numarası")),
         cliCard(QStringLiteral("card-to"), QStringLiteral("son personel numarası")),
         cliDate(QStringLiteral("hired-by"), QStringLiteral("yalnız bu tarihte ya da önce işe girenler")),
         cliFlag(QStringLiteral("yes"), QStringLiteral("zammı yapar (verilmezse yalnız kimin ne kadar "
                                                       "alacağını yazar)"))} +
         cliFilterOptions(),
     QStringLiteral("Çalışmakta olan seçili personelin aylık ücretini oran kadar artırır, eski ücreti saklar "
                    "ve saat ücretini grubun çalışma süresinden yeniden hesaplar. --yes olmadan hiçbir şey "
                    "yazılmaz.")});

} // namespace
