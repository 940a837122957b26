/*
 * Dialog that gathers a leave-report filter: date range, organisation lists, card number range,
 * per-person or per-day kind, length, pay and reason. filter() reads the widgets at the moment a
 * command is run, and the run lambda hands the resulting request to TRPreviewF::run for preview or
 * print. A file-scope registration ties the dialog to the leave report command, which opens it
 * modally.
 */
#include "TPerIzinF.h"

#include "ReportSettings.h"
#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// "Mazeret" takes at most ten typed characters; a reason picked from the list keeps its whole name
// ("Yıllık İzin" has eleven), since only whole list names restrict the report.
class ReasonValidator : public QValidator
{
public:
    ReasonValidator(const QStringList &names, QObject *parent)
        : QValidator(parent)
        , m_names(names)
    {}
    State validate(QString &input, int &) const override
    {
        // There is no Intermediate state, so each keystroke must leave an acceptable text.
        // Example: "Yıllık İzin" can be typed, since its first ten characters pass and the
        // eleventh makes the whole name. A name of thirteen characters fails at its eleventh
        // character unless that prefix is itself a name, so it can only be picked from the list.
        return input.size() <= MaxTyped || m_names.contains(input) ? Acceptable : Invalid;
    }

private:
    static constexpr int MaxTyped = 10;
    QStringList m_names;
};

QComboBox *choiceList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    return box;
}

} // namespace

TPerIzinF::TPerIzinF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("İzinli Personel Rapor Ayarları"));
    const ReportWindow::DateRange dates = ReportWindow::dateRange(this);
    m_start = dates.start;
    m_end = dates.end;
    m_lists = ReportWindow::listFilter(session, this);

    auto *kind = new QGroupBox(QStringLiteral(" Rapor Türü "), this);
    auto *perPerson = new QRadioButton(QStringLiteral("Kişi bazında detaylı izin raporu"), kind);
    perPerson->setObjectName(QStringLiteral("perPersonButton"));
    m_perDay = new QRadioButton(QStringLiteral("Gün bazında detaylı izin raporu"), kind);
    m_perDay->setObjectName(QStringLiteral("perDayButton"));
    perPerson->setChecked(true);
    auto *kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(perPerson);
    kindLayout->addWidget(m_perDay);

    auto *cards = new QGroupBox(QStringLiteral(" Kart Aralığı "), this);
    auto *cardGrid = new QGridLayout(cards);
    m_cardFrom = ReportWindow::cardField(session, cards, cardGrid, 0, 0, QStringLiteral("Kart No Başlangıç"),
                                       "cardFrom");
    m_cardTo =
        ReportWindow::cardField(session, cards, cardGrid, 1, 0, QStringLiteral("Kart No Bitiş"), "cardTo");

    auto *leave = new QGroupBox(QStringLiteral(" İzin Bilgileri "), this);
    auto *leaveGrid = new QGridLayout(leave);
    m_length = choiceList(
        leave, "lengthList",
        {QStringLiteral("Tümü"), QStringLiteral("Tam Günlük İzinler"), QStringLiteral("Saatlik İzinler")});
    m_pay = choiceList(
        leave, "payList",
        {QStringLiteral("Tümü"), QStringLiteral("Ücretli İzinler"), QStringLiteral("Ücretsiz İzinler")});
    m_reason = choiceList(leave, "reasonList", LeaveReport::reasons());
    m_reason->setEditable(true);
    // Typed text is not added to the list; it stays only as the current text.
    m_reason->setInsertPolicy(QComboBox::NoInsert);
    // The validator is parented to the combo box, so it is deleted with it.
    m_reason->setValidator(new ReasonValidator(LeaveReport::reasons(), m_reason));
    m_reason->setCurrentIndex(0);
    const std::pair<const char *, QComboBox *> leaveRows[] = {
        {"Süre", m_length}, {"Türü", m_pay}, {"Mazeret", m_reason}};
    int row = 0;
    for (const auto &[caption, box] : leaveRows) {
        auto *label = new QLabel(QString::fromUtf8(caption), leave);
        label->setBuddy(box);
        leaveGrid->addWidget(label, row, 0);
        leaveGrid->addWidget(box, row++, 1);
    }
    // The stretch row after the last caption keeps the three rows packed at the top.
    leaveGrid->setRowStretch(row, 1);

    auto *sides = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(kind);
    left->addWidget(cards);
    left->addStretch();
    sides->addLayout(left);
    sides->addWidget(leave, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dates.layout);
    layout->addWidget(m_lists);
    layout->addLayout(sides);
    // filter() runs at each click, so every preview or print uses the widgets as they are then.
    // The flag comes from commandRow.
    const auto run = [this](bool preview) {
        TRPreviewF::run(m_session, LeaveReport::SourceName, LeaveReport::request(filter()), preview, this);
    };
    layout->addLayout(ReportWindow::commandRow(this, run));
}

LeaveReport::Filter TPerIzinF::filter() const
{
    LeaveReport::Filter f;
    f.start = m_start->date();
    f.end = m_end->date();
    // The selections of the organisation lists are written into f.people.
    m_lists->fill(f.people);
    f.cardFrom = m_cardFrom->text().trimmed();
    f.cardTo = m_cardTo->text().trimmed();
    f.kind = m_perDay->isChecked() ? LeaveReport::Kind::PerDay : LeaveReport::Kind::PerPerson;
    // An empty combo gives -1, which is clamped to 0, the "Tümü" entry. The enum value is the
    // entry's position in the list.
    f.length = LeaveReport::Length(std::max(0, m_length->currentIndex()));
    f.pay = LeaveReport::Pay(std::max(0, m_pay->currentIndex()));
    // This can be a list name or up to ten typed characters; the validator allows nothing else.
    f.reason = m_reason->currentText();
    return f;
}

namespace {

// Constructed during static initialisation, it registers the opener for the command. Each call
// shows a new modal dialog on the stack.
const WindowRegistration registration(Commands::LeaveReport, [](Session &session, QWidget *parent) {
    TPerIzinF window(session, parent);
    window.exec();
});

} // namespace
