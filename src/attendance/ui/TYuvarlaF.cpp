/*
 * Builds a window with two pages for rounding. One page edits the rounding steps for wage amounts
 * and for minutes. The other edits a grid of punch-time windows. RoundingStepsPage reads its
 * values from RoundingSteps when it is built and writes them back on Save, then reads them again.
 * RoundingWindowsPage plugs into DefinitionPage through its overridden hooks: loadRecord copies a
 * grid row into the fields, storeFields copies the fields into m_rules.entry, and focusField moves
 * the focus to the field an id names. LeaveCheck, a focus-out event filter, lets both pages run a
 * check when the user leaves a field.
 */
#include "TYuvarlaF.h"

#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/TDmod.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

namespace {

// Registers a factory under Commands::Rounding. Each call builds the window on the stack and runs
// it modally, so the window is destroyed when exec returns.
const WindowRegistration registration(Commands::Rounding, [](Session &session, QWidget *parent) {
    TYuvarlaF window(session, parent);
    window.exec();
});

// Runs a check when the user moves the focus away from a field inside the window (not when another window
// takes it).
class LeaveCheck : public QObject
{
public:
    // The filter is parented to the edit, so it is deleted together with the edit and needs no
    // other owner.
    LeaveCheck(QLineEdit *edit, std::function<void()> check)
        : QObject(edit)
        , m_check(std::move(check))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Focus lost to window activation is ignored, for example when an error box this check
            // opens takes the focus. Focus lost to an opening popup is ignored too, and so is a
            // field that is no longer visible. Only a move to another widget in the same window
            // runs the check.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                static_cast<QWidget *>(watched)->isVisible())
                m_check();
        }
        // Returning false passes every event on, so the edit still handles its own focus change.
        return false;
    }

private:
    std::function<void()> m_check;
};

QComboBox *directionList(QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->addItems({QStringLiteral("+"), QStringLiteral("-")});
    return list;
}

} // namespace

RoundingStepsPage::RoundingStepsPage(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_dmod(session.dmod())
    , m_dialogs(session.dialogs())
    , m_amountStep(new QLineEdit(this))
    , m_amountDirection(directionList(this))
    , m_minuteStep(new QLineEdit(this))
    , m_minuteDirection(directionList(this))
{
    m_amountStep->setObjectName(QStringLiteral("amountStep"));
    m_amountDirection->setObjectName(QStringLiteral("amountDirection"));
    m_minuteStep->setObjectName(QStringLiteral("minuteStep"));
    m_minuteDirection->setObjectName(QStringLiteral("minuteDirection"));
    // The validator must match the whole text. It allows up to twelve digits or dots, then
    // optionally a comma and at most two digits. So "1.250,75" passes, and "12,345" is refused at
    // its third decimal.
    m_amountStep->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.]{0,12}(,[0-9]{0,2})?")), this));
    m_amountStep->setMaximumWidth(100);
    m_minuteStep->setValidator(new QIntValidator(0, 99, m_minuteStep));
    m_minuteStep->setMaxLength(2);
    m_minuteStep->setMaximumWidth(40);
    // On leaving the minute field, its text is replaced by whatever RoundingSteps::minuteStepLeft
    // returns for it.
    new LeaveCheck(m_minuteStep,
                   [this] { m_minuteStep->setText(RoundingSteps::minuteStepLeft(m_minuteStep->text())); });

    auto *fields = new QFormLayout;
    const auto stepRow = [&](QLineEdit *step, QComboBox *direction) {
        auto *row = new QHBoxLayout;
        row->addWidget(step);
        row->addWidget(new QLabel(QStringLiteral("Yön"), this));
        row->addWidget(direction);
        row->addStretch();
        return row;
    };
    fields->addRow(QStringLiteral("Ücret Yuvarlaması"), stepRow(m_amountStep, m_amountDirection));
    fields->addRow(QStringLiteral("Saat Yuvarlaması"), stepRow(m_minuteStep, m_minuteDirection));

    auto *saveButton = new QPushButton(QStringLiteral("K&aydet"), this);
    auto *closeButton = new QPushButton(QStringLiteral("Kapa&t"), this);
    // Neither button is auto-default, so neither becomes a dialog's default button that Enter
    // typed into a field would press.
    saveButton->setAutoDefault(false);
    closeButton->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, &RoundingStepsPage::save);
    // This closes the whole top-level window, not just this page.
    connect(closeButton, &QPushButton::clicked, this, [this] { window()->close(); });
    auto *commands = new QHBoxLayout;
    commands->addWidget(saveButton);
    commands->addStretch();
    commands->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(commands);
    // The fields are filled from storage as soon as they exist. If loading fails, they keep their
    // empty text and the "+" direction, the first item of each list.
    load();
}

void RoundingStepsPage::load()
{
    try {
        const RoundingSteps steps = RoundingSteps::load(m_dmod);
        m_amountStep->setText(RoundingSteps::amountText(steps.amountStep));
        // This list is not editable, so a stored direction that is neither "+" nor "-" matches no
        // item and leaves the current selection as it was.
        m_amountDirection->setCurrentText(steps.amountDirection);
        m_minuteStep->setText(
            QStringLiteral("%1").arg(qBound(0, steps.minuteStep, 99), 2, 10, QLatin1Char('0')));
        m_minuteDirection->setCurrentText(steps.minuteDirection);
    } catch (const DbError &failure) {
        showDatabaseError(m_dialogs, failure.message());
    }
}

void RoundingStepsPage::save()
{
    RoundingSteps steps;
    steps.amountStep = RoundingSteps::amountFromText(m_amountStep->text());
    steps.amountDirection = m_amountDirection->currentText();
    // An empty minute field converts to 0.
    steps.minuteStep = m_minuteStep->text().toInt();
    steps.minuteDirection = m_minuteDirection->currentText();
    try {
        RoundingSteps::save(m_dmod, steps);
    } catch (const DbError &failure) {
        showDatabaseError(m_dialogs, failure.message());
    }
    // This reloads whether or not saving succeeded, so after a failure the fields show the stored
    // values rather than what was typed. A failed save can therefore be followed by a second error
    // if loading fails too.
    load();
}

RoundingWindowsPage::RoundingWindowsPage(Session &session, QWidget *parent)
    : DefinitionPage(session.dialogs(), Save | Change | Delete | DeleteAll | Close, parent)
    , m_rules(session.dmod(), session.dialogs())
    , m_start(Fields::clockEdit(this))
    , m_end(Fields::clockEdit(this))
    , m_targetStart(Fields::clockEdit(this))
    , m_targetEnd(Fields::clockEdit(this))
    , m_entryKind(new QRadioButton(QStringLiteral("Giriş"), this))
    , m_exitKind(new QRadioButton(QStringLiteral("Çıkış"), this))
{
    m_start->setObjectName(QStringLiteral("start"));
    m_end->setObjectName(QStringLiteral("end"));
    m_targetStart->setObjectName(QStringLiteral("targetStart"));
    m_targetEnd->setObjectName(QStringLiteral("targetEnd"));
    m_entryKind->setObjectName(QStringLiteral("entryKind"));
    m_exitKind->setObjectName(QStringLiteral("exitKind"));

    // A time past 23:59 is refused as soon as the field is left.
    for (QLineEdit *edit : {m_start, m_end, m_targetStart, m_targetEnd}) {
        // The time is checked as displayed, and after the error the focus goes back into the
        // field. The focus-out that the error box causes in the newly focused field comes from a
        // window change, so LeaveCheck ignores it.
        new LeaveCheck(edit, [this, edit] {
            if (RoundingWindowRules::isValidTime(edit->displayText()))
                return;
            this->dialogs().error(RoundingWindowRules::InvalidTitle, RoundingWindowRules::InvalidText);
            edit->setFocus();
        });
    }

    grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fieldsLayout()->addRow(QStringLiteral("Giriş saati"), m_start);
    fieldsLayout()->addRow(QStringLiteral("Çıkış Saati"), m_end);
    auto *target = new QHBoxLayout;
    target->addWidget(m_targetStart);
    target->addWidget(m_targetEnd);
    target->addWidget(new QLabel(QStringLiteral("Arası"), this));
    target->addStretch();
    fieldsLayout()->addRow(QStringLiteral("Yuv.Saat"), target);
    auto *kind = new QGroupBox(QStringLiteral(" Tür "), this);
    auto *kinds = new QHBoxLayout(kind);
    kinds->addWidget(m_entryKind);
    kinds->addWidget(m_exitKind);
    m_entryKind->setChecked(true);
    fieldsLayout()->addRow(kind);
}

QList<DefinitionPage::GridColumn> RoundingWindowsPage::gridColumns() const
{
    return {{RoundingWindowRules::StartColumn, QStringLiteral("Başla")},
            {RoundingWindowRules::EndColumn, QStringLiteral("Bitir")},
            {RoundingWindowRules::TargetStartColumn, QStringLiteral("Y.Başla")},
            {RoundingWindowRules::TargetEndColumn, QStringLiteral("Y.Bitiş")},
            {RoundingWindowRules::KindColumn, QStringLiteral("Tür")}};
}

void RoundingWindowsPage::loadRecord(const QSqlRecord &record)
{
    const RoundingWindowRules::Entry entry = RoundingWindowRules::entryOf(record);
    m_start->setText(entry.start);
    m_end->setText(entry.end);
    m_targetStart->setText(entry.targetStart);
    m_targetEnd->setText(entry.targetEnd);
    // Only "C" marks an exit window. Any other kind, an empty one included, shows as an entry
    // window, and storeFields stores it back as "G".
    const bool exit = entry.kind == QLatin1String("C");
    m_exitKind->setChecked(exit);
    // Both buttons are set because a checked auto-exclusive radio button ignores
    // setChecked(false). Checking the other button is what moves the choice.
    m_entryKind->setChecked(!exit);
}

void RoundingWindowsPage::clearFields()
{
    for (QLineEdit *edit : {m_start, m_end, m_targetStart, m_targetEnd})
        edit->clear();
    // Cleared fields default to an entry window.
    m_entryKind->setChecked(true);
}

void RoundingWindowsPage::storeFields()
{
    // The braced list must follow the member order of RoundingWindowRules::Entry: start, end,
    // target start, target end, kind.
    m_rules.entry = {m_start->displayText(), m_end->displayText(), m_targetStart->displayText(),
                     m_targetEnd->displayText(),
                     m_exitKind->isChecked() ? QStringLiteral("C") : QStringLiteral("G")};
}

QWidget *RoundingWindowsPage::firstField() const
{
    return m_start;
}

void RoundingWindowsPage::focusField(int field)
{
    // Any id other than End, TargetStart and TargetEnd, an unknown one included, puts the focus on
    // the start field.
    switch (field) {
    case RoundingWindowRules::End:
        m_end->setFocus();
        break;
    case RoundingWindowRules::TargetStart:
        m_targetStart->setFocus();
        break;
    case RoundingWindowRules::TargetEnd:
        m_targetEnd->setFocus();
        break;
    default:
        m_start->setFocus();
        break;
    }
}

TYuvarlaF::TYuvarlaF(Session &session, QWidget *parent)
    : DefinitionWindow(QStringLiteral("Yuvarlatmalar"), parent)
{
    addPage(new RoundingStepsPage(session, this), QStringLiteral("Puantaj Sonuçları"));
    addPage(new RoundingWindowsPage(session, this), QStringLiteral("Giriş Çıkış Saatleri"));
}
