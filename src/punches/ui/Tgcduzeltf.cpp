/*
 * Edits the entry and exit date and time of one punch row in a dialog. The constructor copies the
 * row's card, sequence, original dates and minutes, and entry and exit kinds into m_row. It then
 * fills read-only person fields and editable date and clock fields from the row, and wires the
 * save button to store. store reads the four edited values and lets Punches::checkManualTimes
 * judge them, moving focus to the field it names on refusal. Otherwise it calls
 * Punches::correctPunch inside WindowKit::guarded, and the dialog closes with accept only when
 * that call returns true.
 */
#include "Tgcduzeltf.h"

#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "widgets/WindowKit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An empty kind text becomes a null QString variant, so a missing kind travels on as null rather
// than as an empty string; a non-empty text is kept as it is.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

// m_row holds the row's values as they were when the dialog opened, apart from the edits made
// later; store hands it to correctPunch next to the new times.
Tgcduzeltf::Tgcduzeltf(Session &session, const Punches::ListRow &row, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_row{row.card,
            row.sequence,
            row.entryDate,
            row.exitDate,
            row.entryMinute,
            row.exitMinute,
            textOrNull(row.entryKind),
            textOrNull(row.exitKind)}
{
    setWindowTitle(QStringLiteral("Giriş Çıkış Düzeltme"));
    m_card = new QLineEdit(row.card, this);
    m_firstName = new QLineEdit(row.firstName, this);
    m_lastName = new QLineEdit(row.lastName, this);
    for (QLineEdit *edit : {m_card, m_firstName, m_lastName})
        edit->setReadOnly(true);
    // A half row shows the other half's date in the missing date field.
    const auto dateEdit = [this](const QDate &date) { return Fields::dateEdit(this, date); };
    m_entryDate = dateEdit(row.entryDate.isValid() ? row.entryDate : row.exitDate);
    m_exitDate = dateEdit(row.exitDate.isValid() ? row.exitDate : row.entryDate);
    m_entryTime = Fields::clockEdit(this);
    m_exitTime = Fields::clockEdit(this);
    // Fixed object names give every field, read-only or editable, a name that does not depend on
    // its label text.
    const std::pair<QWidget *, const char *> names[] = {
        {m_card, "card"},           {m_firstName, "firstName"}, {m_lastName, "lastName"},
        {m_entryDate, "entryDate"}, {m_entryTime, "entryTime"}, {m_exitDate, "exitDate"},
        {m_exitTime, "exitTime"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    // A null stored minute is passed to Fields::setClockMinutes as -1; otherwise the stored minute
    // count, such as 510, is passed as it is.
    Fields::setClockMinutes(m_entryTime, row.entryMinute.isNull() ? -1 : row.entryMinute.toInt());
    Fields::setClockMinutes(m_exitTime, row.exitMinute.isNull() ? -1 : row.exitMinute.toInt());

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kart Numarası"), m_card);
    form->addRow(QStringLiteral("Adı"), m_firstName);
    form->addRow(QStringLiteral("Soyadı"), m_lastName);
    form->addRow(QStringLiteral("Giriş Tarihi"), m_entryDate);
    form->addRow(QStringLiteral("Giriş Saati"), m_entryTime);
    form->addRow(QStringLiteral("Çıkış Tarihi"), m_exitDate);
    form->addRow(QStringLiteral("Çıkış Saati"), m_exitTime);
    auto *save = new QPushButton(QStringLiteral("K&aydet"), this);
    save->setObjectName(QStringLiteral("saveButton"));
    auto *cancel = new QPushButton(QStringLiteral("İp&tal"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Save runs store, which can leave the dialog open; cancel rejects at once.
    connect(save, &QPushButton::clicked, this, &Tgcduzeltf::store);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts on the entry date because the card and name fields above it are read-only.
    m_entryDate->setFocus();
}

void Tgcduzeltf::store()
{
    // Both times are read from the fields as they are now, through Fields::clockMinutes, not from
    // the row the dialog was opened with.
    const Punches::ManualTimes times{m_entryDate->date(), Fields::clockMinutes(m_entryTime),
                                     m_exitDate->date(), Fields::clockMinutes(m_exitTime)};
    // A person count of -1 is passed here, where the adding dialog passes its number of chosen
    // cards; a Persons result falls through to saving, because the row already names its one
    // person.
    switch (Punches::checkManualTimes(m_session.dialogs(), times, -1)) {
    case Punches::CheckFocus::EntryDate:
        m_entryDate->setFocus();
        return;
    case Punches::CheckFocus::EntryTime:
        m_entryTime->setFocus();
        return;
    case Punches::CheckFocus::Persons:
    case Punches::CheckFocus::None:
        break;
    }
    // A false result from correctPunch leaves the dialog open with the edited values still on
    // screen.
    WindowKit::guarded(m_session, [&] {
        if (Punches::correctPunch(m_session, m_row, times))
            accept();
    });
}
