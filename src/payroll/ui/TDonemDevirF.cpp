/*
 * Builds a dialog that fetches each person's earned, paid and remaining amounts for a source
 * period and carries one chosen remaining amount into a target period. The constructor proposes
 * the source as the period holding the day 30 days before `today` and the target as the calendar
 * month of `today`, and fills the list at once only when such a period exists. showSource keeps
 * the fetched rows in m_rows, and carryOver sends exactly those rows, so a carry acts on what was
 * last listed, not on source dates edited since. Database calls run inside WindowKit::guarded,
 * whose bool result decides whether each step goes on.
 */
#include "TDonemDevirF.h"

#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/WindowKit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Puts a start and an end date field into a titled group. The form layout moves both fields into
// the box, which is itself parented to `parent`.
QGroupBox *periodBox(const QString &title, QDateEdit *start, QDateEdit *end, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *form = new QFormLayout(box);
    form->addRow(QStringLiteral("Dönem Başlangıcı"), start);
    form->addRow(QStringLiteral("Dönem Bitişi"), end);
    return box;
}

} // namespace

TDonemDevirF::TDonemDevirF(Session &session, const QDate &today, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Dönem Devir İşlemi"));
    // Steps back a fixed 30 days rather than one calendar month, and looks up whichever period
    // Payments finds around that day.
    const QDate monthAgo = today.addDays(-30);
    std::optional<Payments::Period> source;
    // source stays empty unless the lookup inside guarded runs to the end, and the fallback below
    // then applies.
    WindowKit::guarded(session, [&] { source = Payments::periodContaining(session.dmod(), monthAgo); });
    // Without a period holding that day both fields show the day itself and the list waits for "Göster".
    m_sourceStart = Fields::dateEdit(this, source ? source->start : monthAgo);
    m_sourceEnd = Fields::dateEdit(this, source ? source->end : monthAgo);
    // The target is the calendar month of `today`, found without the database, so it is set even
    // when the source lookup fails.
    const Payments::Period target = Payments::monthOf(today);
    m_targetStart = Fields::dateEdit(this, target.start);
    m_targetEnd = Fields::dateEdit(this, target.end);

    m_carried = new QComboBox(this);
    m_carried->addItems({QStringLiteral("Normal Çalışma Kalan"), QStringLiteral("Fazla Mesai Kalan"),
                         QStringLiteral("Toplam Kalan")});
    // carryOver turns the current index straight back into Payments::Carried, so the three item
    // texts must stay in the enum's order.
    m_carried->setCurrentIndex(int(Payments::Carried::OvertimeRemaining));

    m_showButton = new QPushButton(QStringLiteral("Göster"), this);
    m_carryButton = new QPushButton(QStringLiteral("Devret"), this);
    m_closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    m_progress = new QProgressBar(this);
    m_progress->setValue(0);

    m_model = new RowsModel({QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                             QStringLiteral("N. Çalışma"), QStringLiteral("N.Ç. Ödenen"),
                             QStringLiteral("N.Ç. Kalan"), QStringLiteral("Fazla Mesai"),
                             QStringLiteral("F.M. Ödenen"), QStringLiteral("F.M. Kalan"),
                             QStringLiteral("Toplam Kalan")},
                            this);
    m_grid = WindowKit::gridView(m_model, this);

    // Each widget gets a fixed object name so it can be found with findChild.
    const std::pair<QObject *, const char *> names[] = {
        {m_sourceStart, "sourceStart"}, {m_sourceEnd, "sourceEnd"},     {m_targetStart, "targetStart"},
        {m_targetEnd, "targetEnd"},     {m_carried, "carried"},         {m_grid, "grid"},
        {m_showButton, "showButton"},   {m_carryButton, "carryButton"}, {m_closeButton, "closeButton"},
        {m_progress, "progress"}};
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));
    auto *sourceBox =
        periodBox(QStringLiteral(" Devir Bilgilerinin Alaınacağı Dönem "), m_sourceStart, m_sourceEnd, this);
    auto *targetBox = periodBox(QStringLiteral(" Devredilecek Dönem "), m_targetStart, m_targetEnd, this);
    auto *choice = new QFormLayout;
    choice->addRow(QStringLiteral("Aktarılacak Alan"), m_carried);
    auto *top = new QHBoxLayout;
    top->addWidget(sourceBox);
    top->addWidget(m_showButton, 0, Qt::AlignBottom);
    top->addWidget(targetBox);
    top->addLayout(choice);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_carryButton);
    buttons->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(900, 500);

    connect(m_showButton, &QPushButton::clicked, this, &TDonemDevirF::showSource);
    connect(m_carryButton, &QPushButton::clicked, this, &TDonemDevirF::carryOver);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    // Listing only when a real period was found avoids querying with the fallback day as both
    // bounds. Otherwise the list waits for "Göster".
    if (source)
        showSource();
}

void TDonemDevirF::showSource()
{
    QList<Payments::SourceRow> rows;
    // On failure the method returns before touching m_rows, so the earlier list and the rows a
    // carry would use stay as they were.
    if (!WindowKit::guarded(m_session, [&] {
            rows = Payments::sourceRows(m_session.dmod(), {m_sourceStart->date(), m_sourceEnd->date()});
        }))
        return;
    m_rows = rows;
    QList<QVariantList> shown;
    // The value order must match the ten headers given to RowsModel in the constructor.
    for (const Payments::SourceRow &row : std::as_const(m_rows))
        shown << QVariantList{row.card,           row.firstName,    row.surname,
                              row.normalEarned,   row.normalPaid,   row.normalRemaining,
                              row.overtimeEarned, row.overtimePaid, row.overtimeRemaining,
                              row.totalRemaining};
    m_model->setRows(shown);
    // Clears the bar left full by an earlier carry.
    m_progress->setValue(0);
}

void TDonemDevirF::carryOver()
{
    // qMax keeps the maximum at 1 when nothing is listed, because a QProgressBar with minimum and
    // maximum both 0 shows a busy indicator. With no rows an empty list is still passed to
    // Payments::carryOver.
    m_progress->setMaximum(qMax(1, int(m_rows.size())));
    m_progress->setValue(0);
    // Relies on the combo items being in Payments::Carried order.
    const auto which = Payments::Carried(m_carried->currentIndex());
    WindowKit::PacedBar bar(m_progress, QEventLoop::ExcludeUserInputEvents);
    // The callback hands the processed row count to the bar, which holds the m_rows.size() maximum
    // set above.
    const bool done = WindowKit::guarded(m_session, [&] {
        Payments::carryOver(m_session.dmod(), m_rows, {m_targetStart->date(), m_targetEnd->date()}, which,
                            [&bar](int rows) { bar.report(rows); });
    });
    // finish runs whether or not the carry succeeded, so the bar never stays half done.
    bar.finish();
    // The success message is shown only when guarded reports that the carry ran through.
    if (done)
        m_session.dialogs().information(QStringLiteral("İşlem Sonucu"),
                                        QStringLiteral("Dönem devir işlemi başarıyla tamamlandı..."));
}

namespace {

// Each run of the command builds a fresh window with the current date and blocks in exec until it
// closes. The window is destroyed on return.
const WindowRegistration registration(Commands::CarryOver, [](Session &session, QWidget *parent) {
    TDonemDevirF window(session, QDate::currentDate(), parent);
    window.exec();
});

} // namespace
